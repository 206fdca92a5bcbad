/*
 * A given parent owns the engine through QObject's parent-child rule.
 */
#include "UserPictureEngine.h"

UserPictureEngine::UserPictureEngine(QObject *parent) : QObject(parent) {}

UserPictureEngine::~UserPictureEngine() = default;

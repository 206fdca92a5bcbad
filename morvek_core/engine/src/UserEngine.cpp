/*
 * Supplies the constructor and destructor that implementing subclasses run through.
 */
#include "UserEngine.h"

UserEngine::UserEngine(QObject *parent) : QObject(parent) {}

UserEngine::~UserEngine() = default;

/*
 * Defines the abstract base's construction, with ownership left to QObject's parent.
 */
#include "UserToRoomRelationEngine.h"

UserToRoomRelationEngine::UserToRoomRelationEngine(QObject *parent) : QObject(parent) {}

UserToRoomRelationEngine::~UserToRoomRelationEngine() = default;

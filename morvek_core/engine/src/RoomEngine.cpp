/*
 * Hands the parent to QObject, which deletes the engine with it.
 */
#include "RoomEngine.h"

RoomEngine::RoomEngine(QObject *parent) : QObject(parent) {}

RoomEngine::~RoomEngine() = default;

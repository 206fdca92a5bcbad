/*
 * Links the abstract engine to a QObject parent that owns it.
 */
#include "RoomPictureEngine.h"

RoomPictureEngine::RoomPictureEngine(QObject *parent) : QObject(parent) {}

RoomPictureEngine::~RoomPictureEngine() = default;

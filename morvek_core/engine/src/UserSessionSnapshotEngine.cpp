/*
 * The base part of construction: QObject takes the parent, nothing else.
 */
#include "UserSessionSnapshotEngine.h"

UserSessionSnapshotEngine::UserSessionSnapshotEngine(QObject *parent) : QObject(parent) {}

UserSessionSnapshotEngine::~UserSessionSnapshotEngine() = default;

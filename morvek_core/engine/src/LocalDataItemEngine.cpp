/*
 * Passes the parent to QObject, which then owns this engine.
 */
#include "LocalDataItemEngine.h"

LocalDataItemEngine::LocalDataItemEngine(QObject *parent) : QObject(parent) {}

LocalDataItemEngine::~LocalDataItemEngine() = default;

/*
 * Only construction and destruction live here; the property methods are pure virtual.
 */
#include "ServerPropertyEngine.h"

ServerPropertyEngine::ServerPropertyEngine(QObject *parent) : QObject(parent) {}

ServerPropertyEngine::~ServerPropertyEngine() = default;

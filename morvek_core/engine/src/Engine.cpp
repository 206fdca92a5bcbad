/*
 * Hands the parent to QObject; the operations are left to subclasses.
 */
#include "Engine.h"

Engine::Engine(QObject *parent) : QObject(parent) {}

Engine::~Engine() = default;

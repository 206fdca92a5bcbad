/*
 * Passes the parent on to QObject, whose destructor deletes its children.
 */
#include "AttachmentEngine.h"

AttachmentEngine::AttachmentEngine(QObject *parent) : QObject(parent) {}

AttachmentEngine::~AttachmentEngine() = default;

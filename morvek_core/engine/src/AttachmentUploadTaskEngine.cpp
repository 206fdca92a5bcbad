/*
 * Gives the parent to QObject, so the engine dies with it.
 */
#include "AttachmentUploadTaskEngine.h"

AttachmentUploadTaskEngine::AttachmentUploadTaskEngine(QObject *parent) : QObject(parent) {}

AttachmentUploadTaskEngine::~AttachmentUploadTaskEngine() = default;

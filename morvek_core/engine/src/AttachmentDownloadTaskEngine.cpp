/*
 * Hands the parent to QObject, which deletes the engine with it.
 */
#include "AttachmentDownloadTaskEngine.h"

AttachmentDownloadTaskEngine::AttachmentDownloadTaskEngine(QObject *parent) : QObject(parent) {}

AttachmentDownloadTaskEngine::~AttachmentDownloadTaskEngine() = default;

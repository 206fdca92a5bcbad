/*
 * Assembles the engine from one storage cache and twelve sub-engines and acts as the single outlet
 * for their events. The constructor takes the cache over, then creates each sub-engine with the
 * cache and a pointer back to this engine, through which it can reach the others. An event raised
 * by a sub-engine enters emitEngineEvent and leaves as this engine's own signal, so a listener
 * needs one connection only.
 */
#include "EngineImpl.h"

#include "StorageCache.h"
#include "impl/AttachmentDownloadTaskEngineImpl.h"
#include "impl/AttachmentEngineImpl.h"
#include "impl/AttachmentUploadTaskEngineImpl.h"
#include "impl/LocalDataItemEngineImpl.h"
#include "impl/RoomEngineImpl.h"
#include "impl/RoomPictureEngineImpl.h"
#include "impl/ServerPropertyEngineImpl.h"
#include "impl/TextMessageEngineImpl.h"
#include "impl/UserEngineImpl.h"
#include "impl/UserPictureEngineImpl.h"
#include "impl/UserSessionSnapshotEngineImpl.h"
#include "impl/UserToRoomRelationEngineImpl.h"

namespace engine_impl {

// Wires the signal right after construction, so an event raised inside a sub-engine's constructor
// would not be forwarded.
template <typename SubEngine>
SubEngine *EngineImpl::createSubEngine() {
  auto *subEngine = new SubEngine(m_storage, this);
  connect(subEngine, &SubEngine::engineEvent, this, &EngineImpl::emitEngineEvent);
  return subEngine;
}

// Sub-engines receive this object while it is still being built. The pointers start as null
// because a getter called from a sub-engine's constructor returns null for those created later.
EngineImpl::EngineImpl(StorageCache *storage, QObject *parent)
    : Engine(parent),
      m_storage(storage),
      m_userEngine(nullptr),
      m_userPictureEngine(nullptr),
      m_roomEngine(nullptr),
      m_roomPictureEngine(nullptr),
      m_userToRoomRelationEngine(nullptr),
      m_textMessageEngine(nullptr),
      m_attachmentEngine(nullptr),
      m_attachmentUploadTaskEngine(nullptr),
      m_attachmentDownloadTaskEngine(nullptr),
      m_localDataItemEngine(nullptr),
      m_serverPropertyEngine(nullptr),
      m_userSessionSnapshotEngine(nullptr) {
  // Must come before the first createSubEngine call, as Qt deletes children in the order they were
  // added. With the cache gone first, no sub-engine may use it in its destructor.
  m_storage->setParent(this);
  // Children are destroyed in this order, after the storage cache.
  m_userEngine = createSubEngine<UserEngineImpl>();
  m_userPictureEngine = createSubEngine<UserPictureEngineImpl>();
  m_roomEngine = createSubEngine<RoomEngineImpl>();
  m_roomPictureEngine = createSubEngine<RoomPictureEngineImpl>();
  m_userToRoomRelationEngine = createSubEngine<UserToRoomRelationEngineImpl>();
  m_textMessageEngine = createSubEngine<TextMessageEngineImpl>();
  m_attachmentEngine = createSubEngine<AttachmentEngineImpl>();
  m_attachmentUploadTaskEngine = createSubEngine<AttachmentUploadTaskEngineImpl>();
  m_attachmentDownloadTaskEngine = createSubEngine<AttachmentDownloadTaskEngineImpl>();
  m_localDataItemEngine = createSubEngine<LocalDataItemEngineImpl>();
  m_serverPropertyEngine = createSubEngine<ServerPropertyEngineImpl>();
  m_userSessionSnapshotEngine = createSubEngine<UserSessionSnapshotEngineImpl>();
}

EngineImpl::~EngineImpl() = default;

// The getters lend out pointers; the objects stay owned by this engine and must not be deleted by
// the caller.
UserEngine *EngineImpl::userEngine() { return m_userEngine; }

UserPictureEngine *EngineImpl::userPictureEngine() { return m_userPictureEngine; }

RoomEngine *EngineImpl::roomEngine() { return m_roomEngine; }

RoomPictureEngine *EngineImpl::roomPictureEngine() { return m_roomPictureEngine; }

UserToRoomRelationEngine *EngineImpl::userToRoomRelationEngine() {
  return m_userToRoomRelationEngine;
}

TextMessageEngine *EngineImpl::textMessageEngine() { return m_textMessageEngine; }

AttachmentEngine *EngineImpl::attachmentEngine() { return m_attachmentEngine; }

AttachmentUploadTaskEngine *EngineImpl::attachmentUploadTaskEngine() {
  return m_attachmentUploadTaskEngine;
}

AttachmentDownloadTaskEngine *EngineImpl::attachmentDownloadTaskEngine() {
  return m_attachmentDownloadTaskEngine;
}

LocalDataItemEngine *EngineImpl::localDataItemEngine() { return m_localDataItemEngine; }

const QString &EngineImpl::databaseFilePathName() const {
  return m_storage->databaseFilePathName();
}

ServerPropertyEngine *EngineImpl::serverPropertyEngine() { return m_serverPropertyEngine; }

UserSessionSnapshotEngine *EngineImpl::userSessionSnapshotEngine() {
  return m_userSessionSnapshotEngine;
}

void EngineImpl::clearStorageCache() { m_storage->clearCache(); }

// Directly connected receivers see the full derived event by reference; a queued one gets a base
// copy without payload.
void EngineImpl::emitEngineEvent(const EngineEvent &event) { emit engineEvent(event); }

}  // namespace engine_impl

#pragma once

#include <QObject>
#include <QString>

#include "Engine.h"

class StorageCache;

namespace engine_impl {

class UserEngineImpl;
class UserPictureEngineImpl;
class RoomEngineImpl;
class RoomPictureEngineImpl;
class UserToRoomRelationEngineImpl;
class TextMessageEngineImpl;
class AttachmentEngineImpl;
class AttachmentUploadTaskEngineImpl;
class AttachmentDownloadTaskEngineImpl;
class LocalDataItemEngineImpl;
class ServerPropertyEngineImpl;
class UserSessionSnapshotEngineImpl;

// The engine over the storage cache. It takes the cache over as a Qt child, so the cache (and
// its snapshot) goes first when the engine is destroyed, then the sub-engines. Every event of a
// sub-engine is re-emitted on engineEvent before the raising operation goes on.
class EngineImpl : public Engine {
  Q_OBJECT

 public:
  EngineImpl(StorageCache *storage, QObject *parent = nullptr);
  ~EngineImpl() override;

  UserEngine *userEngine() override;
  UserPictureEngine *userPictureEngine() override;
  RoomEngine *roomEngine() override;
  RoomPictureEngine *roomPictureEngine() override;
  UserToRoomRelationEngine *userToRoomRelationEngine() override;
  TextMessageEngine *textMessageEngine() override;
  AttachmentEngine *attachmentEngine() override;
  AttachmentUploadTaskEngine *attachmentUploadTaskEngine() override;
  AttachmentDownloadTaskEngine *attachmentDownloadTaskEngine() override;
  LocalDataItemEngine *localDataItemEngine() override;
  const QString &databaseFilePathName() const override;
  ServerPropertyEngine *serverPropertyEngine() override;
  UserSessionSnapshotEngine *userSessionSnapshotEngine() override;

  void clearStorageCache() override;

 private slots:
  void emitEngineEvent(const EngineEvent &event);

 private:
  // Creates the sub-engine and forwards its events.
  template <typename SubEngine>
  SubEngine *createSubEngine();

  StorageCache *m_storage;
  UserEngineImpl *m_userEngine;
  UserPictureEngineImpl *m_userPictureEngine;
  RoomEngineImpl *m_roomEngine;
  RoomPictureEngineImpl *m_roomPictureEngine;
  UserToRoomRelationEngineImpl *m_userToRoomRelationEngine;
  TextMessageEngineImpl *m_textMessageEngine;
  AttachmentEngineImpl *m_attachmentEngine;
  AttachmentUploadTaskEngineImpl *m_attachmentUploadTaskEngine;
  AttachmentDownloadTaskEngineImpl *m_attachmentDownloadTaskEngine;
  LocalDataItemEngineImpl *m_localDataItemEngine;
  ServerPropertyEngineImpl *m_serverPropertyEngine;
  UserSessionSnapshotEngineImpl *m_userSessionSnapshotEngine;
};

}  // namespace engine_impl

#pragma once

#include <QObject>
#include <QString>

#include "EngineEvent.h"

class UserEngine;
class UserPictureEngine;
class RoomEngine;
class RoomPictureEngine;
class UserToRoomRelationEngine;
class TextMessageEngine;
class AttachmentEngine;
class AttachmentUploadTaskEngine;
class AttachmentDownloadTaskEngine;
class LocalDataItemEngine;
class ServerPropertyEngine;
class UserSessionSnapshotEngine;

// The façade of the domain operations on stored data. It hands out one sub-engine per kind of
// stored entity; each lives as long as the engine. Used on the engine's thread only.
class Engine : public QObject {
  Q_OBJECT

 public:
  explicit Engine(QObject *parent = nullptr);
  ~Engine() override;

  // Never null while the engine lives; the same object on every call.
  virtual UserEngine *userEngine() = 0;
  virtual UserPictureEngine *userPictureEngine() = 0;
  virtual RoomEngine *roomEngine() = 0;
  virtual RoomPictureEngine *roomPictureEngine() = 0;
  virtual UserToRoomRelationEngine *userToRoomRelationEngine() = 0;
  virtual TextMessageEngine *textMessageEngine() = 0;
  virtual AttachmentEngine *attachmentEngine() = 0;
  virtual AttachmentUploadTaskEngine *attachmentUploadTaskEngine() = 0;
  virtual AttachmentDownloadTaskEngine *attachmentDownloadTaskEngine() = 0;
  virtual LocalDataItemEngine *localDataItemEngine() = 0;
  virtual const QString &databaseFilePathName() const = 0;
  virtual ServerPropertyEngine *serverPropertyEngine() = 0;
  virtual UserSessionSnapshotEngine *userSessionSnapshotEngine() = 0;

  // Drops what the storage cache holds in memory; stored data stays, later reads load again.
  virtual void clearStorageCache() = 0;

 signals:
  // Every change of stored data, once, right after its write. Consumers connect here, never to
  // a sub-engine; handlers run inside the raising operation (see EngineEvent).
  void engineEvent(const EngineEvent &event);
};

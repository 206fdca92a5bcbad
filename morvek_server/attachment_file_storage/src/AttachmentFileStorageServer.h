#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

class Engine;

namespace client_server_protocol {
class NetworkMessage;
}

// What the attachment file storage needs of the server object it lives under. The server object
// implements it next to QObject (Q_INTERFACES) and is found through qobject_cast, so the storage
// depends on no server class. Used on the main thread only.
class AttachmentFileStorageServer {
 public:
  virtual ~AttachmentFileStorageServer();

  // The absolute directory that holds every attachment file and thumbnail.
  virtual QString attachmentsDirectory() const = 0;
  // Never null while the server lives.
  virtual Engine *engine() const = 0;
  // Sends the message on every connection of every session of every member of the room.
  virtual void sendToRoomMembers(qint64 roomId,
                                 const client_server_protocol::NetworkMessage &message) = 0;
};

#define AttachmentFileStorageServer_iid "morvek.AttachmentFileStorageServer/1.0"
Q_DECLARE_INTERFACE(AttachmentFileStorageServer, AttachmentFileStorageServer_iid)

// The interface of the server object, or null (after a Critical line) when it has none.
AttachmentFileStorageServer *attachmentFileStorageServer(QObject *server);

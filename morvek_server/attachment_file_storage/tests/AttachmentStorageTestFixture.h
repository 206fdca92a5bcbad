/*
 * Provides the shared ground for the storage tests: a real database and engine in a temporary
 * directory, and a fake server that records messages instead of sending them. SetUp builds the
 * layers from the bottom up and inserts a user, a room, their relation and a message directly
 * through the DAOs. The storage under test is not created there but by the first call of
 * storage(), so a test decides when it begins to exist. TearDown takes the server down before the
 * engine.
 */
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "Attachment.h"
#include "AttachmentDao.h"
#include "AttachmentFileStorage.h"
#include "AttachmentFileStorageServer.h"
#include "CreateStorageCache.h"
#include "EngineImpl.h"
#include "Room.h"
#include "RoomDao.h"
#include "StorageCache.h"
#include "StorageImpl.h"
#include "TextMessage.h"
#include "TextMessageDao.h"
#include "User.h"
#include "UserDao.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationDao.h"
#include "core/NetworkMessage.h"

namespace attachment_file_storage_test {

// The server object as the storage sees it: a directory, an engine, and the messages it was
// asked to send, as (room id, text) in order.
class FakeServer : public QObject, public AttachmentFileStorageServer {
  Q_OBJECT
  Q_INTERFACES(AttachmentFileStorageServer)

 public:
  // The engine is not owned and must outlive this object.
  FakeServer(const QString &attachmentsDirectory, Engine *engine)
      : m_attachmentsDirectory(attachmentsDirectory), m_engine(engine) {}

  QString attachmentsDirectory() const override { return m_attachmentsDirectory; }
  Engine *engine() const override { return m_engine; }
  void sendToRoomMembers(qint64 roomId,
                         const client_server_protocol::NetworkMessage &message) override {
    // Kept as text, so tests can compare messages without knowing their concrete types.
    m_sent.append({roomId, message.toString()});
  }

  struct Sent {
    qint64 roomId;
    QString text;
  };
  QList<Sent> m_sent;

 private:
  const QString m_attachmentsDirectory;
  Engine *const m_engine;
};

// A real engine over a fresh database and a fake server over it, with user 1 in room 10 and its
// text message 100.
class AttachmentStorageTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_directory.isValid());
    m_sqliteStorage = new storage_impl::StorageImpl(m_directory.filePath(QStringLiteral("db")));
    m_storage = storage_cache_impl::createStorageCache(m_sqliteStorage, nullptr);
    m_engine = std::make_unique<engine_impl::EngineImpl>(m_storage);
    // Only the path is set. The directory is not created, so tests can check that the storage
    // makes and removes it.
    m_attachmentsDirectory = m_directory.filePath(QStringLiteral("attachments"));
    m_server = std::make_unique<FakeServer>(m_attachmentsDirectory, m_engine.get());
    // The message added last names both user 1 and room 10, so these are stored first.
    m_storage->userDao()->insertOrReplaceUser(User(1, QStringLiteral("user1"), QString(),
                                                   UserStatus::Active, false, UserProperties(),
                                                   1000, 1000));
    m_storage->roomDao()->insertOrReplaceRoom(
        Room(10, RoomType::Public, QStringLiteral("room"), RoomProperties(), 1000, 1000));
    m_storage->userToRoomRelationDao()->insertOrReplaceUserToRoomRelation(
        UserToRoomRelation(1, 10, UserToRoomRelationProperties()));
    addMessage(100);
  }

  void TearDown() override {
    // The server goes first because it holds a plain pointer to the engine and is the parent of
    // the storage, which is therefore deleted while the engine still exists.
    m_server.reset();
    m_engine.reset();
  }

  void addMessage(qint64 textMessageId) {
    m_storage->textMessageDao()->insertTextMessage(
        TextMessage(textMessageId, 1, 10, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                    QStringLiteral("text"), TextMessageProperties(), 1000, 1000));
  }

  // Stored without an event, as if it had been there before.
  void addAttachment(qint64 attachmentId, qint64 fileSize,
                     AttachmentState state = AttachmentState::UploadFromClientToServerInProgress,
                     const QByteArray &fileChecksum = QByteArray()) {
    // Tied to message 100 in room 10, so deleting either of them concerns this attachment too.
    m_storage->attachmentDao()->insertAttachment(
        Attachment(attachmentId, 100, 10, state, QStringLiteral("file.bin"), fileSize,
                   fileChecksum, AttachmentProperties(), 1000, 1000));
  }

  // Can be called repeatedly, since one server gets one storage. A test that expects a reaction to
  // an engine change must call it before that change.
  AttachmentFileStorage *storage() { return createAttachmentFileStorage(m_server.get()); }

  static bool writeFile(const QString &path, const QByteArray &data) {
    // Attachment paths are nested, and opening a file for writing does not create missing
    // directories.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
  }

  static QByteArray readFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }

  // Declared first and so destroyed last, after the members that use files inside it.
  QTemporaryDir m_directory;
  storage_impl::StorageImpl *m_sqliteStorage = nullptr;
  StorageCache *m_storage = nullptr;
  std::unique_ptr<engine_impl::EngineImpl> m_engine;
  QString m_attachmentsDirectory;
  std::unique_ptr<FakeServer> m_server;
};

}  // namespace attachment_file_storage_test

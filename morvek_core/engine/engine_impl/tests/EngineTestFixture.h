/*
 * Builds a complete engine over a temporary database for each test and records the engine's events
 * as short text lines. SetUp stacks storage, cache and engine and connects a handler that first
 * appends to m_events and then calls the optional m_onEvent. Tests seed rows with the add helpers,
 * call a sub-engine, and compare the recorded lines and the stored rows. The builders messageOf
 * and attachmentOf return fixed values, so one call can serve as input and a second as the
 * expected result.
 */
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "Attachment.h"
#include "AttachmentCreatedEngineEvent.h"
#include "AttachmentDao.h"
#include "AttachmentDeletedEngineEvent.h"
#include "AttachmentUpdatedEngineEvent.h"
#include "CreateStorageCache.h"
#include "EngineImpl.h"
#include "Room.h"
#include "RoomDao.h"
#include "SQLiteStatementWrapper.h"
#include "StorageCache.h"
#include "StorageImpl.h"
#include "TextMessage.h"
#include "TextMessageDao.h"
#include "TextMessageDeletedEngineEvent.h"
#include "TextMessagesCreatedEngineEvent.h"
#include "TextMessagesUpdatedEngineEvent.h"
#include "User.h"
#include "UserDao.h"
#include "UserToRoomRelationCreatedEngineEvent.h"
#include "UserToRoomRelationDao.h"
#include "UserToRoomRelationDeletedEngineEvent.h"
#include "UserToRoomRelationUpdatedEngineEvent.h"

namespace engine_impl_test {

// An empty set gives {} and a set holding just 7 gives {7}.
inline QString idsText(const FlatSet<qint64> &ids) {
  QStringList texts;
  for (const qint64 id : ids) {
    texts.append(QString::number(id));
  }
  return QLatin1Char('{') + texts.join(QLatin1Char(',')) + QLatin1Char('}');
}

// Gathers the ids in a FlatSet and hands them to the overload above, so message sets and id sets
// print alike.
inline QString idsText(const TextMessageSet &textMessages) {
  FlatSet<qint64> ids;
  for (const TextMessage &textMessage : textMessages) {
    ids.insert(textMessage.textMessageId());
  }
  return idsText(ids);
}

// A short line of the payload an event carries, read while the event is emitted (afterwards
// only its type is left).
inline QString describe(const EngineEvent &event) {
  // Each branch may cast without a check because the case label has settled the concrete type.
  switch (event.type().value()) {
    case EngineEventType::UserToRoomRelationCreatedEngineEvent: {
      const auto &e = static_cast<const UserToRoomRelationCreatedEngineEvent &>(event);
      return QStringLiteral("RelationCreated %1:%2").arg(e.userId()).arg(e.roomId());
    }
    case EngineEventType::UserToRoomRelationUpdatedEngineEvent: {
      const auto &e = static_cast<const UserToRoomRelationUpdatedEngineEvent &>(event);
      return QStringLiteral("RelationUpdated %1:%2").arg(e.userId()).arg(e.roomId());
    }
    case EngineEventType::UserToRoomRelationDeletedEngineEvent: {
      const auto &e = static_cast<const UserToRoomRelationDeletedEngineEvent &>(event);
      // The recipients are part of the line, so a test on deletions also checks who is to be told.
      return QStringLiteral("RelationDeleted %1:%2 notify=%3")
          .arg(e.userId())
          .arg(e.roomId())
          .arg(idsText(e.usersToNotify()));
    }
    case EngineEventType::TextMessagesCreatedEngineEvent: {
      const auto &e = static_cast<const TextMessagesCreatedEngineEvent &>(event);
      // The bool is formatted as a number, so message 5 gives MessagesCreated {5} new=1 or new=0.
      return QStringLiteral("MessagesCreated %1 new=%2")
          .arg(idsText(e.textMessages()))
          .arg(e.isNewlyCreated());
    }
    case EngineEventType::TextMessagesUpdatedEngineEvent: {
      const auto &e = static_cast<const TextMessagesUpdatedEngineEvent &>(event);
      // Both texts go into one arg call, which fills the two places in a single pass.
      return QStringLiteral("MessagesUpdated %1 old=%2")
          .arg(idsText(e.textMessages()), idsText(e.oldTextMessages()));
    }
    case EngineEventType::TextMessageDeletedEngineEvent: {
      const auto &e = static_cast<const TextMessageDeletedEngineEvent &>(event);
      return QStringLiteral("MessageDeleted %1").arg(e.deletedTextMessage().textMessageId());
    }
    case EngineEventType::AttachmentCreatedEngineEvent: {
      const auto &e = static_cast<const AttachmentCreatedEngineEvent &>(event);
      return QStringLiteral("AttachmentCreated %1 new=%2")
          .arg(e.attachment().attachmentId())
          .arg(e.isNewlyCreated());
    }
    case EngineEventType::AttachmentUpdatedEngineEvent: {
      const auto &e = static_cast<const AttachmentUpdatedEngineEvent &>(event);
      return QStringLiteral("AttachmentUpdated %1").arg(e.attachment().attachmentId());
    }
    case EngineEventType::AttachmentDeletedEngineEvent: {
      const auto &e = static_cast<const AttachmentDeletedEngineEvent &>(event);
      // For attachment 1 on message 100 this reads AttachmentDeleted 1 of 100.
      return QStringLiteral("AttachmentDeleted %1 of %2")
          .arg(e.attachmentId())
          .arg(e.textMessageId());
    }
    // A type without a case still leaves a line, so an unexpected event makes an exact list
    // comparison fail.
    default:
      return event.toString();
  }
}

// An engine over a fresh database file: the SQLite storage, the storage cache over it and the
// engine over the cache, as the server builds them. Fixture data goes in through the cache's
// data-access objects, so it raises no events; rows are counted on the storage's own
// connection, which sees the turn's writes before they are committed.
class EngineTest : public testing::Test {
 protected:
  void SetUp() override {
    // The database file lives in this directory, so nothing else can be set up without it.
    ASSERT_TRUE(m_directory.isValid());
    m_databaseFilePathName = m_directory.filePath(QStringLiteral("engine.db"));
    m_sqliteStorage = new storage_impl::StorageImpl(m_databaseFilePathName);
    m_storage = storage_cache_impl::createStorageCache(m_sqliteStorage, nullptr);
    // The cache becomes a child of the engine, so it goes away when the engine is destroyed and is
    // not deleted here.
    m_engine = std::make_unique<engine_impl::EngineImpl>(m_storage);
    // The lambda captures the fixture and has no context object, so the connection lasts as long
    // as the engine.
    QObject::connect(m_engine.get(), &Engine::engineEvent, [this](const EngineEvent &event) {
      m_events.append(describe(event));
      // Checked at each event, so a test can set or replace the handler at any point. The line is
      // already in m_events when it runs.
      if (m_onEvent) {
        m_onEvent(event);
      }
    });
  }

  // Members are destroyed in reverse order, which would take m_onEvent and m_events away before
  // the engine that calls into them. Resetting the engine here ends it while they still exist.
  // m_storage must not be used afterwards.
  void TearDown() override { m_engine.reset(); }

  // Seeded rows carry 1000 for both times, which makes a later stamp by the engine easy to tell
  // apart.
  void addUser(qint64 userId) {
    m_storage->userDao()->insertOrReplaceUser(User(userId, QStringLiteral("user%1").arg(userId),
                                                   QString(), UserStatus::Active, false,
                                                   UserProperties(), 1000, 1000));
  }

  void addRoom(qint64 roomId) {
    m_storage->roomDao()->insertOrReplaceRoom(
        Room(roomId, RoomType::Public, QStringLiteral("room"), RoomProperties(), 1000, 1000));
  }

  // Just the moderator flag is set; the other properties keep their defaults.
  void addMember(qint64 userId, qint64 roomId, bool isModerator = false) {
    UserToRoomRelationProperties properties;
    properties.setIsModerator(isModerator);
    m_storage->userToRoomRelationDao()->insertOrReplaceUserToRoomRelation(
        UserToRoomRelation(userId, roomId, properties));
  }

  // Builds the value without storing it. The fixed fields make two calls with the same arguments
  // equal.
  static TextMessage messageOf(qint64 textMessageId, qint64 userId, qint64 roomId,
                               qint64 parentTextMessageId = 0,
                               const QString &text = QStringLiteral("text")) {
    return TextMessage(textMessageId, userId, roomId, parentTextMessageId, TextMessageType::Regular,
                       TextMarkupType::TextPlain, text, TextMessageProperties(), 1000, 1000);
  }

  void addMessage(const TextMessage &textMessage) {
    m_storage->textMessageDao()->insertTextMessage(textMessage);
  }

  // The size is 10, the checksum empty and both times 1000. Tests compare stored records with a
  // fresh call, so changing these values changes what they expect.
  static Attachment attachmentOf(qint64 attachmentId, qint64 textMessageId, qint64 roomId,
                                 AttachmentState state = AttachmentState::Initial) {
    return Attachment(attachmentId, textMessageId, roomId, state, QStringLiteral("file.txt"), 10,
                      QByteArray(), AttachmentProperties(), 1000, 1000);
  }

  void addAttachment(const Attachment &attachment) {
    m_storage->attachmentDao()->insertAttachment(attachment);
  }

  qint64 countRows(const char *table) {
    // The table name is joined into the text because SQL parameters cannot stand for identifiers;
    // callers pass literals.
    SQLiteStatementWrapper statement(QStringLiteral("SELECT COUNT(*) FROM ") + table,
                                     m_sqliteStorage->sqliteDatabase());
    // COUNT(*) gives a row even for an empty table, so 0 means no rows and -1 means that the
    // statement gave no result.
    return statement.nextRow() ? statement.readInt64() : -1;
  }

  // Declared first and therefore destroyed last, so the directory is removed after the other
  // members are gone.
  QTemporaryDir m_directory;
  QString m_databaseFilePathName;
  // Kept for direct SQL on the same connection, next to the cache that the engine works through.
  storage_impl::StorageImpl *m_sqliteStorage = nullptr;
  StorageCache *m_storage = nullptr;
  std::unique_ptr<engine_impl::EngineImpl> m_engine;
  QStringList m_events;
  // Empty by default. It receives the live event, so payload has to be copied out before it
  // returns.
  std::function<void(const EngineEvent &)> m_onEvent;
};

}  // namespace engine_impl_test

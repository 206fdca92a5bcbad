/*
 * Builds test entities and opens a real SQLite database with call counting for the cache tests.
 * The helpers fill in fixed times and properties, so two calls with the same arguments describe
 * the same entity. CountingStorageTest creates a new database file for each test and gives counted
 * and uncounted access to it.
 */
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "CountingStorage.h"
#include "Room.h"
#include "StorageImpl.h"
#include "TextMessage.h"
#include "User.h"
#include "UserToRoomRelation.h"

namespace storage_cache_test {

inline User userOf(qint64 userId, const QString &userName, bool isAdmin = false) {
  return User(userId, userName, QStringLiteral("hash"), UserStatus::Active, isAdmin,
              UserProperties(), 1000, 2000);
}

inline Room roomOf(qint64 roomId, const QString &roomName = QStringLiteral("room")) {
  return Room(roomId, RoomType::Public, roomName, RoomProperties(), 1000, 2000);
}

inline UserToRoomRelation relationOf(qint64 userId, qint64 roomId, bool isModerator = false) {
  UserToRoomRelationProperties properties;
  properties.setIsModerator(isModerator);
  return UserToRoomRelation(userId, roomId, properties);
}

// The text follows the id, so message 3 reads "text 3". Without a parent argument the parent id is
// 0.
inline TextMessage messageOf(qint64 textMessageId, qint64 userId, qint64 roomId,
                             qint64 parentTextMessageId = 0) {
  return TextMessage(textMessageId, userId, roomId, parentTextMessageId, TextMessageType::Regular,
                     TextMarkupType::TextPlain, QStringLiteral("text %1").arg(textMessageId),
                     TextMessageProperties(), 1000, 1001);
}

// A fresh SQLite storage in a fresh directory, behind the counting decorator. Caches under
// test are built over counting()'s DAOs; sqlite() answers without being counted.
class CountingStorageTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    m_counting = std::make_unique<CountingStorage>(
        new storage_impl::StorageImpl(m_dir.filePath(QStringLiteral("test.db"))));
  }

  CountingStorage &counting() { return *m_counting; }
  storage_impl::StorageImpl &sqlite() { return *m_counting->inner(); }
  DaoCallCounts &counts() { return m_counting->counts(); }

  // Declared before the storage and so destroyed after it: the database closes before its
  // directory is removed.
  QTemporaryDir m_dir;
  std::unique_ptr<CountingStorage> m_counting;
};

}  // namespace storage_cache_test

/*
 * Gives a test a storage cache and an engine that share one database file. The add helpers write
 * through m_storage and the engine is built on the same cache, so it sees their rows. A derived
 * SetUp must call this one before adding rows, since both pointers are null until then.
 */
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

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

namespace engine_toolkit_test {

// A real engine over a fresh database in a temporary directory. Fixture rows go in through the
// storage cache's data-access objects, so they raise no engine events.
class EngineToolkitTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_directory.isValid());
    auto *sqliteStorage =
        new storage_impl::StorageImpl(m_directory.filePath(QStringLiteral("engine.db")));
    m_storage = storage_cache_impl::createStorageCache(sqliteStorage, nullptr);
    m_engine = std::make_unique<engine_impl::EngineImpl>(m_storage);
  }

  // Ends the engine while the directory that holds its database still exists.
  void TearDown() override { m_engine.reset(); }

  // Only builds the record; addUser stores it. The name follows the id, so userOf(3) is "user3"
  // with an empty nickname.
  static User userOf(qint64 userId, const QString &nickname = QString(), bool isAdmin = false,
                     qint64 lastModifiedUtcMillis = 1000) {
    UserProperties properties;
    properties.m_nickname = nickname;
    return User(userId, QStringLiteral("user%1").arg(userId), QString(), UserStatus::Active,
                isAdmin, properties, 1000, lastModifiedUtcMillis);
  }

  void addUser(const User &user) { m_storage->userDao()->insertOrReplaceUser(user); }

  void addRoom(qint64 roomId, RoomType roomType, const QString &roomName = QString(),
               qint64 lastModifiedUtcMillis = 1000) {
    m_storage->roomDao()->insertOrReplaceRoom(
        Room(roomId, roomType, roomName, RoomProperties(), 1000, lastModifiedUtcMillis));
  }

  void addMember(qint64 userId, qint64 roomId) {
    m_storage->userToRoomRelationDao()->insertOrReplaceUserToRoomRelation(
        UserToRoomRelation(userId, roomId, UserToRoomRelationProperties()));
  }

  // The sender need not be a member of the room, which lets a test set up somebody who wrote and
  // left.
  void addMessage(qint64 textMessageId, qint64 userId, qint64 roomId) {
    m_storage->textMessageDao()->insertTextMessage(
        TextMessage(textMessageId, userId, roomId, 0, TextMessageType::Regular,
                    TextMarkupType::TextPlain, QStringLiteral("text"), TextMessageProperties(),
                    1000, 1000));
  }

  Engine *engine() { return m_engine.get(); }

  // Declared first, so destroyed last: members go in reverse order.
  QTemporaryDir m_directory;
  StorageCache *m_storage = nullptr;
  std::unique_ptr<engine_impl::EngineImpl> m_engine;
};

}  // namespace engine_toolkit_test

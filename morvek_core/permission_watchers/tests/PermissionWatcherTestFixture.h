/*
 * Gives the watcher tests a real engine over a temporary database, plus helpers that write users,
 * rooms, members, messages and basic permissions with short defaults. SetUp creates the storage
 * cache first and builds the engine on top of it; a derived fixture calls it before adding data of
 * its own. Watchers then work on that data through engine(), and ChangedCounter records how often
 * a result changed.
 */
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "CreateStorageCache.h"
#include "EngineImpl.h"
#include "Permission.h"
#include "PermissionWatcher.h"
#include "Room.h"
#include "RoomDao.h"
#include "ServerProperty.h"
#include "ServerPropertyDao.h"
#include "StorageCache.h"
#include "StorageImpl.h"
#include "TextMessage.h"
#include "TextMessageDao.h"
#include "User.h"
#include "UserDao.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationDao.h"

// Lets gtest print a Permission in a failure (found next to the class, by argument lookup).
inline void PrintTo(const Permission &permission, std::ostream *out) {
  *out << permission.toString().toStdString();
}

namespace permission_watchers_test {

inline Permission granted() { return Permission(true, QString()); }
// Without an argument this is a denial with no reason, and it does not equal a denial that has
// one, because the reason takes part in the comparison.
inline Permission denied(const QString &reason = QString()) { return Permission(false, reason); }

// Counts the `changed` signals of one watcher.
struct ChangedCounter {
  // The lambda keeps a pointer to this counter and the connection lasts as long as the watcher, so
  // the counter must stay in place and must not be gone while the watcher can still signal.
  explicit ChangedCounter(PermissionWatcher *watcher) {
    QObject::connect(watcher, &PermissionWatcher::changed, [this] { ++count; });
  }
  int count = 0;
};

// A real engine over a fresh database file, as the server builds it. The data goes in through
// the storage cache's data-access objects, which raises no engine events; a test that wants a
// watcher to see a change makes it through the engine.
class PermissionWatcherTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_directory.isValid());
    m_storage = storage_cache_impl::createStorageCache(
        new storage_impl::StorageImpl(m_directory.filePath(QStringLiteral("watchers.db"))),
        nullptr);
    m_engine = std::make_unique<engine_impl::EngineImpl>(m_storage);
  }

  // By now the locals of the test body, such as its watchers, are gone, while the directory with
  // the database still exists.
  void TearDown() override { m_engine.reset(); }

  Engine *engine() { return m_engine.get(); }

  // With the default argument the personal layer is all Inherited and decides nothing. A user
  // already stored under the same id is replaced.
  void addUser(qint64 userId, bool isAdmin = false, UserStatus status = UserStatus::Active,
               const GlobalPermissions &personal = GlobalPermissions()) {
    UserProperties properties;
    properties.m_personalGlobalPermissions = personal;
    m_storage->userDao()->insertOrReplaceUser(User(userId, QStringLiteral("user%1").arg(userId),
                                                   QString(), status, isAdmin, properties, 1000,
                                                   1000));
  }

  void addRoom(qint64 roomId, RoomType type = RoomType::Public,
               const RoomPermissions &specific = RoomPermissions()) {
    RoomProperties properties;
    properties.setSpecificRoomPermissions(specific);
    m_storage->roomDao()->insertOrReplaceRoom(
        Room(roomId, type, QStringLiteral("room%1").arg(roomId), properties, 1000, 1000));
  }

  static UserToRoomRelation relationOf(qint64 userId, qint64 roomId, bool isModerator = false,
                                       const RoomPermissions &personal = RoomPermissions()) {
    UserToRoomRelationProperties properties;
    properties.setIsModerator(isModerator);
    properties.setPersonalRoomPermissions(personal);
    return UserToRoomRelation(userId, roomId, properties);
  }

  void addMember(qint64 userId, qint64 roomId, bool isModerator = false,
                 const RoomPermissions &personal = RoomPermissions()) {
    m_storage->userToRoomRelationDao()->insertOrReplaceUserToRoomRelation(
        relationOf(userId, roomId, isModerator, personal));
  }

  // A parent id of 0 means a message in the main thread; another value makes it a reply to that
  // message, so the discussion flags apply to it.
  void addMessage(qint64 textMessageId, qint64 userId, qint64 roomId,
                  qint64 parentTextMessageId = 0,
                  TextMessageType type = TextMessageType::Regular,
                  const QList<qint64> &issueAssignees = {}) {
    TextMessageProperties properties;
    properties.setIssueAssignees(issueAssignees);
    m_storage->textMessageDao()->insertTextMessage(
        TextMessage(textMessageId, userId, roomId, parentTextMessageId, type,
                    TextMarkupType::TextPlain, QStringLiteral("text"), properties, 1000, 1000));
  }

  // Replaces the basic layer for public rooms. Tests that store none run with the built-in
  // permissions, which grant everything.
  void storeBasicPublicRoomPermissions(const RoomPermissions &permissions) {
    m_storage->serverPropertyDao()->insertOrReplaceServerProperty(
        ServerProperty::fromBasicPublicRoomPermissions(permissions));
  }

  void storeBasicPrivateRoomPermissions(const RoomPermissions &permissions) {
    m_storage->serverPropertyDao()->insertOrReplaceServerProperty(
        ServerProperty::fromBasicPrivateRoomPermissions(permissions));
  }

  void storeBasicGlobalPermissions(const GlobalPermissions &permissions) {
    m_storage->serverPropertyDao()->insertOrReplaceServerProperty(
        ServerProperty::fromBasicGlobalPermissions(permissions));
  }

  // Declared first and so destroyed last: QTemporaryDir removes its directory in its destructor,
  // by which time m_engine is gone.
  QTemporaryDir m_directory;
  // Handed to the engine in SetUp; this fixture does not delete it.
  StorageCache *m_storage = nullptr;
  std::unique_ptr<engine_impl::EngineImpl> m_engine;
};

}  // namespace permission_watchers_test

// Random write sequences through the whole storage cache, keeping the engine's invariants:
// replies only to existing top-level messages of the same room, replies and attachments gone
// before their message, attachments in their message's room. After every step the cached
// answers are compared with those of the SQLite DAOs on the same connection.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMap>
#include <QTemporaryDir>
#include <memory>
#include <random>

#include "AttachmentDao.h"
#include "CreateStorageCache.h"
#include "EntityIdToLastModifiedMap.h"
#include "LogCapture.h"
#include "MessageCacheFixture.h"
#include "RoomDao.h"
#include "StorageCache.h"
#include "StorageImpl.h"
#include "TextMessageDao.h"
#include "UserDao.h"
#include "UserToRoomRelationDao.h"

using namespace storage_cache_test;

namespace {

// Users have the fixed ids 1 to 5 and are never removed; only their memberships change.
constexpr qint64 kUserCount = 5;

// Drives one cache and the SQLite storage below it through random writes. The maps of messages and
// attachments are not the expected answers: they exist so that each operation can pick arguments
// that keep the invariants. The expected answers come from m_sqlite, in compare().
class MessageCacheModel {
 public:
  // The cache is built on m_sqlite, so m_sqlite has to stay declared before m_cache: members are
  // initialised in declaration order, not in the order of this list.
  MessageCacheModel(const QString &databasePath, unsigned seed)
      : m_random(seed),
        m_sqlite(new storage_impl::StorageImpl(databasePath)),
        m_cache(storage_cache_impl::createStorageCache(m_sqlite, nullptr)) {
    for (qint64 userId = 1; userId <= kUserCount; ++userId) {
      m_cache->userDao()->insertOrReplaceUser(userOf(userId, QStringLiteral("u%1").arg(userId)));
    }
    for (int i = 0; i < 3; ++i) {
      addRoom();
    }
    for (qint64 userId = 1; userId <= kUserCount; ++userId) {
      for (const qint64 roomId : m_roomIds) {
        // Leaves a gap in the memberships of each room, so that the summaries of users differ from
        // the start. In a room with id 1, users 2 and 5 stay out, since 2 + 1 and 5 + 1 divide by
        // 3.
        if ((userId + roomId) % 3 != 0) {
          m_cache->userToRoomRelationDao()->insertOrReplaceUserToRoomRelation(
              relationOf(userId, roomId));
        }
      }
    }
  }
  ~MessageCacheModel() { delete m_cache; }

  void step() {
    using Operation = void (MessageCacheModel::*)();
    // The weights are percentages and have to add up to 100, the number of values pick(0, 99) can
    // return. With a smaller sum some steps would do nothing; with a larger one the last entries
    // would be picked too rarely or not at all.
    static const struct {
      int weight;
      const char *name;
      Operation operation;
    } operations[] = {
        {8, "join", &MessageCacheModel::join},
        {5, "leave", &MessageCacheModel::leave},
        {20, "insertMessage", &MessageCacheModel::insertMessage},
        {12, "updateMessage", &MessageCacheModel::updateMessage},
        {10, "deleteMessage", &MessageCacheModel::deleteMessage},
        {7, "markMessagesAsRead", &MessageCacheModel::markMessagesAsRead},
        {4, "markRoomAsRead", &MessageCacheModel::markRoomAsRead},
        {12, "insertAttachment", &MessageCacheModel::insertAttachment},
        {7, "updateAttachment", &MessageCacheModel::updateAttachment},
        {6, "deleteAttachment", &MessageCacheModel::deleteAttachment},
        {2, "deleteRoomMessages", &MessageCacheModel::deleteRoomMessages},
        {2, "addRoom", &MessageCacheModel::addRoom},
        {2, "clearCache", &MessageCacheModel::clearCache},
        {3, "endTurn", &MessageCacheModel::endTurn},
    };
    // The choice is reduced by each weight it passes. A 15 becomes 7 after join and 2 after leave,
    // which is below 20, so insertMessage runs.
    int choice = pick(0, 99);
    for (const auto &candidate : operations) {
      if (choice < candidate.weight) {
        // Set before the call, so that the name is already right when the operation throws.
        m_lastOperation = candidate.name;
        (this->*candidate.operation)();
        return;
      }
      choice -= candidate.weight;
    }
  }

  // Compares a random half of all answers, so that some entries stay uncached for a while.
  void compare() {
    // A failed ASSERT only returns from this function, so the caller has to check
    // HasFatalFailure() before it takes the next step.
    TextMessageDao *cachedMessages = m_cache->textMessageDao();
    TextMessageDao *messages = m_sqlite->textMessageDao();
    AttachmentDao *cachedAttachments = m_cache->attachmentDao();
    AttachmentDao *attachments = m_sqlite->attachmentDao();
    for (qint64 userId = 1; userId <= kUserCount; ++userId) {
      if (coin()) {
        SCOPED_TRACE(userId);
        ASSERT_EQ(bytesOf(cachedMessages->selectTextMessagePropertiesForRoomsOfUser(userId)),
                  bytesOf(messages->selectTextMessagePropertiesForRoomsOfUser(userId)));
      }
    }
    for (const qint64 roomId : m_roomIds) {
      SCOPED_TRACE(roomId);
      if (coin()) {
        ASSERT_EQ(bytesOf(cachedMessages->selectTextMessageTreeByRoomId(roomId)),
                  bytesOf(messages->selectTextMessageTreeByRoomId(roomId)));
      }
      if (coin()) {
        ASSERT_EQ(cachedMessages->selectTextMessageIdToLastModifiedByRoomId(roomId),
                  messages->selectTextMessageIdToLastModifiedByRoomId(roomId));
      }
      if (coin()) {
        // The bounds are drawn independently, so the first may lie above the second and either may
        // be 0; both sides have to agree on such ranges too.
        const EntityIdRange range(pick(0, int(m_nextMessageId)), pick(0, int(m_nextMessageId)));
        ASSERT_EQ(cachedMessages->selectTextMessageIdToLastModifiedByRoomIdAndRange(roomId, range),
                  messages->selectTextMessageIdToLastModifiedByRoomIdAndRange(roomId, range));
      }
      if (coin()) {
        // Pages this small make even a room of five messages span at least two pages.
        const int pageSize = pick(1, 4);
        ASSERT_EQ(cachedMessages->selectTextMessagePagesByRoomId(roomId, pageSize),
                  messages->selectTextMessagePagesByRoomId(roomId, pageSize));
      }
      if (coin()) {
        ASSERT_EQ(ids(cachedMessages->selectSenderUserIdsByRoomId(roomId)),
                  ids(messages->selectSenderUserIdsByRoomId(roomId)));
      }
      if (coin()) {
        ASSERT_EQ(cachedAttachments->selectAttachmentIdToLastModifiedByRoomId(roomId),
                  attachments->selectAttachmentIdToLastModifiedByRoomId(roomId));
      }
      if (coin()) {
        const int pageSize = pick(1, 3);
        ASSERT_EQ(cachedAttachments->selectAttachmentSummaryChecksumByRoomId(roomId, pageSize),
                  attachments->selectAttachmentSummaryChecksumByRoomId(roomId, pageSize));
      }
    }
    for (const IssueChartFilter &filter : issueFilters()) {
      if (coin()) {
        // A filter without rooms goes to the cache as it is, while the DAO gets the same filter
        // with the model's rooms written out. The cache's answer to an empty room list is thus
        // held to equal the answer for all rooms.
        ASSERT_EQ(textOf(cachedMessages->selectIssueTextMessageHeaders(filter)),
                  textOf(messages->selectIssueTextMessageHeaders(
                      filter.roomIds().isEmpty() ? withAllRooms(filter) : filter)));
      }
    }
    // m_nextMessageId is the highest id handed out so far, so the loop includes it. Ids of deleted
    // messages are asked for as well, which shows an entry that the cache failed to drop.
    for (qint64 id = 1; id <= m_nextMessageId; ++id) {
      SCOPED_TRACE(id);
      if (coin()) {
        ASSERT_EQ(cachedMessages->selectTextMessageByTextMessageId(id),
                  messages->selectTextMessageByTextMessageId(id));
      }
      if (coin()) {
        ASSERT_EQ(cachedAttachments->selectAttachmentsByTextMessageId(id),
                  attachments->selectAttachmentsByTextMessageId(id));
      }
    }
    for (qint64 id = 1; id <= m_nextAttachmentId; ++id) {
      if (coin()) {
        ASSERT_EQ(cachedAttachments->selectAttachmentByAttachmentId(id),
                  attachments->selectAttachmentByAttachmentId(id));
      }
    }
  }

  const char *lastOperation() const { return m_lastOperation; }

 private:
  // Both ends are included, and low must not exceed high. Operations and comparisons draw from the
  // same generator, so adding or removing a coin() in compare() changes all the steps that follow
  // for a given seed.
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
  bool coin() { return pick(0, 1) == 1; }
  // The list must not be empty: pick(0, -1) is outside what uniform_int_distribution allows.
  // Callers that pick from messages or attachments check for that first, and the constructor adds
  // three rooms.
  template <typename T>
  T pickOf(const QList<T> &values) {
    return values.at(pick(0, int(values.size()) - 1));
  }
  qint64 anyUser() { return pick(1, kUserCount); }

  QList<IssueChartFilter> issueFilters() const {
    return {anyIssueFilter(), anyIssueFilter({m_roomIds.first()}),
            IssueChartFilter({}, {}, {}, {}, {}, {}, true),
            IssueChartFilter({}, {}, {}, {}, {qint8(IssueStatus::Done)}, {}, false)};
  }
  IssueChartFilter withAllRooms(const IssueChartFilter &filter) const {
    return IssueChartFilter(filter.userIds(), m_roomIds, filter.assigneeUserIds(),
                            filter.issueTypes(), filter.issueStatuses(), filter.priorities(),
                            filter.includeUnassignedIssues());
  }

  void clearCache() { m_cache->clearCache(); }
  // No other operation here processes events, so the writes of successive steps stay in one turn
  // until this one is picked. Comparisons therefore run both before and after a commit.
  void endTurn() { QCoreApplication::processEvents(); }  // the turn commits

  void addRoom() {
    const qint64 roomId = m_cache->roomDao()->nextRoomId();
    m_cache->roomDao()->insertOrReplaceRoom(roomOf(roomId));
    m_roomIds.append(roomId);
  }
  // The user may already be a member, in which case the existing relation is written again,
  // perhaps with the other flag.
  void join() {
    m_cache->userToRoomRelationDao()->insertOrReplaceUserToRoomRelation(
        relationOf(anyUser(), pickOf(m_roomIds), coin()));
  }
  // The user may not be a member of the room, so deleting a relation that does not exist is
  // covered as well.
  void leave() {
    m_cache->userToRoomRelationDao()->deleteUserToRoomRelationByUserIdAndRoomId(anyUser(),
                                                                                pickOf(m_roomIds));
  }

  // Each user is taken with a chance of one in four, so the list is often empty.
  QList<qint64> readers() {
    QList<qint64> userIds;
    for (qint64 userId = 1; userId <= kUserCount; ++userId) {
      if (pick(0, 3) == 0) {
        userIds.append(userId);
      }
    }
    return userIds;
  }

  void insertMessage() {
    const qint64 id = m_cache->textMessageDao()->nextTextMessageId();
    m_nextMessageId = id;
    qint64 roomId = pickOf(m_roomIds);
    qint64 parentId = 0;
    if (!m_topLevelIds.isEmpty() && coin()) {
      parentId = pickOf(m_topLevelIds.keys());
      // A reply has to be in its parent's room, so the room picked above is dropped.
      roomId = m_messages.value(parentId).roomId();
    }
    // Only top-level messages are created as issues, about one in four of them; updateMessage()
    // may still turn a reply into one.
    TextMessage message = parentId == 0 && pick(0, 3) == 0
                              ? issueOf(id, anyUser(), roomId)
                              : messageOf(id, anyUser(), roomId, parentId);
    message = readBy(message, readers());
    m_cache->textMessageDao()->insertTextMessage(message);
    m_messages.insert(id, message);
    if (parentId == 0) {
      m_topLevelIds.insert(id, 0);
    } else {
      ++m_topLevelIds[parentId];
    }
  }

  void updateMessage() {
    if (m_messages.isEmpty()) {
      return;
    }
    // A copy, because the entry in m_messages is replaced at the end while the old values are
    // still needed on the way.
    const TextMessage old = m_messages.value(pickOf(m_messages.keys()));
    TextMessage changed = old;
    switch (pick(0, 3)) {
      case 0:
        changed.setText(QStringLiteral("edited %1").arg(pick(0, 1000)));
        break;
      case 1:
        changed = readBy(changed, readers());
        break;
      case 2:
        // An issue becomes a regular message and anything else becomes an issue. The status is set
        // in both directions, so a regular message can carry an issue status that must not bring
        // it into an issue chart.
        changed.setTextMessageType(old.textMessageType() == TextMessageType::Issue
                                       ? TextMessageType::Regular
                                       : TextMessageType::Issue);
        changed.mutableProperties().setIssueStatus(coin() ? IssueStatus::Done : IssueStatus::ToDo);
        break;
      default:
        // Only a top-level message without replies and attachments may change rooms.
        if (!old.hasParentTextMessage() && m_topLevelIds.value(old.textMessageId()) == 0 &&
            !hasAttachments(old.textMessageId())) {
          changed = movedTo(old, pickOf(m_roomIds));
        }
        break;
    }
    // Counts from the old time and so overrides the increment made by movedTo(). In about half of
    // the cases the time stays the same although the content changed, so a cache that looked only
    // at the timestamp would give a stale answer.
    changed.setLastModifiedUtcMillis(old.lastModifiedUtcMillis() + pick(0, 1));
    m_cache->textMessageDao()->updateTextMessage(changed);
    m_messages.insert(changed.textMessageId(), changed);
  }

  bool hasAttachments(qint64 textMessageId) const {
    for (const Attachment &attachment : m_attachments) {
      if (attachment.textMessageId() == textMessageId) {
        return true;
      }
    }
    return false;
  }

  void removeAttachmentsOf(qint64 textMessageId) {
    // values() returns a list of its own, so removing from m_attachments inside the loop does not
    // disturb the iteration.
    for (const Attachment &attachment : QList<Attachment>(m_attachments.values())) {
      if (attachment.textMessageId() == textMessageId) {
        m_cache->attachmentDao()->deleteAttachmentByAttachmentId(attachment.attachmentId());
        m_attachments.remove(attachment.attachmentId());
      }
    }
  }

  void forgetMessage(const TextMessage &message) {
    m_messages.remove(message.textMessageId());
    if (message.hasParentTextMessage()) {
      // Looked up with find() because operator[] would insert a parent that is already gone, and
      // insertMessage() could then pick it for a new reply.
      const auto parent = m_topLevelIds.find(message.parentTextMessageId());
      if (parent != m_topLevelIds.end()) {  // a bulk delete may have forgotten it first
        --parent.value();
      }
    } else {
      m_topLevelIds.remove(message.textMessageId());
    }
  }

  void deleteMessage() {
    if (m_messages.isEmpty()) {
      return;
    }
    const TextMessage message = m_messages.value(pickOf(m_messages.keys()));
    // The step ends without a write instead of picking again; the comparison after it still runs.
    if (!message.hasParentTextMessage() && m_topLevelIds.value(message.textMessageId()) > 0) {
      return;  // its replies go first
    }
    removeAttachmentsOf(message.textMessageId());
    m_cache->textMessageDao()->deleteTextMessageByTextMessageId(message.textMessageId());
    forgetMessage(message);
  }

  void deleteRoomMessages() {
    const qint64 roomId = pickOf(m_roomIds);
    m_cache->attachmentDao()->deleteAttachmentsByRoomId(roomId);
    for (const Attachment &attachment : QList<Attachment>(m_attachments.values())) {
      // The attachment's own room id is enough here, since updateMessage() does not move a message
      // that has attachments and updateAttachment() takes the room of the target message.
      if (attachment.roomId() == roomId) {
        m_attachments.remove(attachment.attachmentId());
      }
    }
    m_cache->textMessageDao()->deleteTextMessagesByRoomId(roomId);
    for (const TextMessage &message : QList<TextMessage>(m_messages.values())) {
      // Replies share the room of their parent, so whole discussions go together and no reply is
      // left without its parent.
      if (message.roomId() == roomId) {
        forgetMessage(message);
      }
    }
  }

  void markMessagesAsRead() {
    QList<qint64> textMessageIds;
    // Gives zero to three ids, possibly with duplicates, ids of deleted messages, or the one id
    // above the highest handed out. The empty list and unknown ids are meant to be part of the
    // test.
    for (int i = pick(0, 3); i > 0; --i) {
      textMessageIds.append(pick(1, int(m_nextMessageId) + 1));
    }
    const qint64 userId = anyUser();
    m_cache->textMessageDao()->markTextMessagesAsRead(textMessageIds, userId, 6000);
    refreshMessages();
  }

  void markRoomAsRead() {
    m_cache->textMessageDao()->markRoomTextMessagesAsRead(pickOf(m_roomIds), anyUser(), 7000);
    refreshMessages();
  }

  // Read marks change the rows behind the model's back.
  void refreshMessages() {
    // Without this, a later updateMessage() would start from a copy without the new read marks and
    // write them away. The rows are read from m_sqlite and not through the cache, so a wrong
    // cached answer cannot get into the model.
    for (auto it = m_messages.begin(); it != m_messages.end(); ++it) {
      it.value() = m_sqlite->textMessageDao()->selectTextMessageByTextMessageId(it.key());
    }
  }

  void insertAttachment() {
    if (m_messages.isEmpty()) {
      return;
    }
    const TextMessage message = m_messages.value(pickOf(m_messages.keys()));
    const qint64 id = m_cache->attachmentDao()->nextAttachmentId();
    m_nextAttachmentId = id;
    // The modification time comes from only four values, so attachments often share one.
    const Attachment attachment =
        attachmentOf(id, message.textMessageId(), message.roomId(), pick(1000, 1003));
    m_cache->attachmentDao()->insertAttachment(attachment);
    m_attachments.insert(id, attachment);
  }

  void updateAttachment() {
    if (m_attachments.isEmpty()) {
      return;
    }
    const Attachment old = m_attachments.value(pickOf(m_attachments.keys()));
    // Possibly onto another message, always into that message's room.
    const TextMessage message = coin() ? m_messages.value(old.textMessageId())
                                       : m_messages.value(pickOf(m_messages.keys()));
    const Attachment changed = attachmentOf(old.attachmentId(), message.textMessageId(),
                                            message.roomId(), old.lastModifiedUtcMillis() + 1);
    m_cache->attachmentDao()->updateAttachment(changed);
    m_attachments.insert(changed.attachmentId(), changed);
  }

  void deleteAttachment() {
    // Before the first insert this is pick(1, 1), the id of an attachment that does not exist yet.
    const qint64 id = pick(1, int(m_nextAttachmentId) + 1);  // now and then one that is gone
    m_cache->attachmentDao()->deleteAttachmentByAttachmentId(id);
    m_attachments.remove(id);
  }

  std::mt19937 m_random;
  // Points to a string literal in the table of step(), so nothing has to be freed.
  const char *m_lastOperation = "";
  storage_impl::StorageImpl *m_sqlite;
  StorageCache *m_cache;
  QList<qint64> m_roomIds;
  QMap<qint64, TextMessage> m_messages;
  // Top-level message id -> its number of replies.
  QMap<qint64, int> m_topLevelIds;
  QMap<qint64, Attachment> m_attachments;
  // The last id handed out, not the next one; 0 means none yet, which keeps the id loops in
  // compare() from running.
  qint64 m_nextMessageId = 0;
  qint64 m_nextAttachmentId = 0;
};

}  // namespace

// Four seeds with 400 steps each. The seeds are fixed so that a failure can be repeated, and the
// traces name the seed and step at which it appeared.
TEST(MessageCacheModelTest, CachedAnswersEqualTheDatabaseAfterEveryStep) {
  for (const unsigned seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    // Declared before the model, so the model and its open database are destroyed before the
    // directory is removed.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    test_support::LogCapture capture;  // a deletion of an unknown attachment id logs nothing
    MessageCacheModel model(dir.filePath(QStringLiteral("model.db")), seed);
    for (int step = 0; step < 400; ++step) {
      SCOPED_TRACE(step);
      try {
        model.step();
      } catch (const std::exception &e) {
        FAIL() << model.lastOperation() << " threw " << e.what();
      }
      model.compare();
      // An ASSERT that failed inside compare() does not leave this test by itself; without the
      // check the remaining steps would run on and bury the first mismatch.
      if (testing::Test::HasFatalFailure()) {
        return;
      }
    }
    EXPECT_TRUE(capture.texts(QtCriticalMsg).isEmpty()) << capture.texts().join('\n').toStdString();
  }
}

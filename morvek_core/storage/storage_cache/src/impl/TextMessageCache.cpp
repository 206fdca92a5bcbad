/*
 * Stands between the callers and the text message DAO and shares the work among seven member
 * caches, each holding one view of the same table. A single insert, update or delete goes to the
 * DAO first, and the affected row is then announced to all members, which adjust or forget what
 * they hold. Bulk deletes empty every member instead, and marking as read touches only the members
 * told of it. Reads go to the member that holds the view, or straight to the DAO where nothing is
 * kept. Three of the members can be written to bytes and restored.
 */
#include "impl/TextMessageCache.h"

#include <QDebug>

#include "ArgList.h"
#include "ArgReader.h"
#include "ToStringBuilder.h"

namespace storage_cache_impl {

// The checksum member gets this object rather than the DAO, so its misses read the id map already
// held here. It only stores the pointer for later calls, which is why passing `this` before
// construction has finished works. The storage pointer is likewise still under construction when
// StorageCacheImpl passes it, so no member may call it from its constructor.
TextMessageCache::TextMessageCache(TextMessageDao *dao, Storage *storage)
    : m_dao(dao),
      m_textMessageHash(dao),
      m_textMessageIdToLastModifiedCache(dao),
      m_unreadTextMessagesSummaryCache(dao, storage),
      m_textMessageSummaryChecksumCache(static_cast<TextMessageDao *>(this)),
      m_userIdsByRoomIdCache(dao),
      m_discussionChartCache(dao),
      m_issueChartCache(dao, storage) {}

TextMessageCache::~TextMessageCache() = default;

// Expects the row as stored, after the DAO has written it. The id map must learn of the row before
// the checksum member does, as that member's next miss reads the map. The hash only drops the id,
// so the next look-up can't return what was remembered before the insert.
void TextMessageCache::announceInserted(const TextMessage &textMessage) {
  m_textMessageHash.remove(textMessage.textMessageId());
  m_unreadTextMessagesSummaryCache.onTextMessageInserted(textMessage);
  m_textMessageIdToLastModifiedCache.onEntityInserted(textMessage);
  m_textMessageSummaryChecksumCache.onEntityInsertedOrDeleted(textMessage);
  m_userIdsByRoomIdCache.onTextMessageInserted(textMessage);
  m_discussionChartCache.onTextMessageInserted(textMessage);
  m_issueChartCache.onTextMessageInsertedOrDeleted(textMessage);
}

// Members get both versions because an update can move a message. If message 42 goes from room 7
// to room 9, the checksums of both rooms have to be forgotten, and the old room is known only from
// the old row. The id map again comes before the checksum member.
void TextMessageCache::announceUpdated(const TextMessage &newTextMessage,
                                       const TextMessage &oldTextMessage) {
  m_textMessageHash.remove(oldTextMessage.textMessageId());
  m_textMessageHash.remove(newTextMessage.textMessageId());
  m_unreadTextMessagesSummaryCache.onTextMessageUpdated(newTextMessage, oldTextMessage);
  m_textMessageIdToLastModifiedCache.onEntityUpdated(newTextMessage, oldTextMessage);
  m_textMessageSummaryChecksumCache.onEntityUpdated(newTextMessage, oldTextMessage);
  m_userIdsByRoomIdCache.onTextMessageUpdated(newTextMessage, oldTextMessage);
  m_discussionChartCache.onTextMessageUpdated(newTextMessage, oldTextMessage);
  m_issueChartCache.onTextMessageUpdated(newTextMessage, oldTextMessage);
}

// Takes the message as it was before the delete, since the row is gone by now and the members
// still need its room and id. A new member cache has to be added to all three announce methods and
// to clear().
void TextMessageCache::announceDeleted(const TextMessage &textMessage) {
  m_textMessageHash.remove(textMessage.textMessageId());
  m_unreadTextMessagesSummaryCache.onTextMessageDeleted(textMessage);
  m_textMessageIdToLastModifiedCache.onEntityDeleted(textMessage);
  m_textMessageSummaryChecksumCache.onEntityInsertedOrDeleted(textMessage);
  m_userIdsByRoomIdCache.onTextMessageDeleted(textMessage);
  m_discussionChartCache.onTextMessageDeleted(textMessage);
  m_issueChartCache.onTextMessageInsertedOrDeleted(textMessage);
}

qint64 TextMessageCache::nextTextMessageId() { return m_dao->nextTextMessageId(); }

void TextMessageCache::insertTextMessage(const TextMessage &textMessage) {
  const qint64 textMessageId = textMessage.textMessageId();
  // Asks the DAO and not the hash, so the decision rests on the table itself. A duplicate id is
  // logged and dropped without an exception, and the members aren't told, as nothing has changed.
  if (!m_dao->selectTextMessageByTextMessageId(textMessageId).isNull()) {
    qCritical() << "TextMessage already exists in database.";
    return;
  }
  m_dao->insertTextMessage(textMessage);
  // The members learn the row as stored, which is not always the message as given (a lone
  // surrogate in the text, for one, cannot be stored as it is).
  const TextMessage stored = m_dao->selectTextMessageByTextMessageId(textMessageId);
  // Without a stored row there is nothing to announce, so the members keep their present state.
  if (stored.isNull()) {
    qCritical() << "Could not insert TextMessage into database";
    return;
  }
  announceInserted(stored);
}

void TextMessageCache::updateTextMessage(const TextMessage &textMessage) {
  const qint64 textMessageId = textMessage.textMessageId();
  // Has to be read before the write, since the members need the old values and the table no longer
  // has them afterwards.
  const TextMessage oldTextMessage = m_dao->selectTextMessageByTextMessageId(textMessageId);
  if (oldTextMessage.isNull()) {
    qCritical() << "TextMessage not found in database.";
    return;
  }
  m_dao->updateTextMessage(textMessage);
  // Even when the stored row differs from the given message, the row is what the members must
  // hold from now on: keeping what they had would serve values the table no longer holds.
  const TextMessage stored = m_dao->selectTextMessageByTextMessageId(textMessageId);
  // A mismatch is logged but doesn't stop the method: the members still learn the stored row in
  // the next step.
  if (stored != textMessage) {
    qCritical() << "Could not update TextMessage in database.";
  }
  announceUpdated(stored, oldTextMessage);
}

void TextMessageCache::deleteTextMessageByTextMessageId(qint64 textMessageId) {
  // Read before the delete, because announceDeleted() needs the whole message and not just its id.
  // This look-up goes through the hash, so it may be answered from memory. An unknown id ends
  // here, with neither the table nor the members touched.
  const TextMessage textMessage = selectTextMessageByTextMessageId(textMessageId);
  if (textMessage.isNull()) {
    qCritical() << "TextMessage not found in database.";
    return;
  }
  m_dao->deleteTextMessageByTextMessageId(textMessageId);
  announceDeleted(textMessage);
}

// The affected messages aren't known one by one here and may lie in many rooms, so every member is
// emptied instead of being told of each row. The next reads fill them again.
void TextMessageCache::deleteTextMessagesByUserId(qint64 userId) {
  clear();
  m_dao->deleteTextMessagesByUserId(userId);
}

// Empties the views of other rooms too, which costs them a fresh read but needs no list of the
// deleted messages.
void TextMessageCache::deleteTextMessagesByRoomId(qint64 roomId) {
  clear();
  m_dao->deleteTextMessagesByRoomId(roomId);
}

// Even a range of a few messages empties everything, for the same reason as the other bulk
// deletes.
void TextMessageCache::deleteTextMessagesByRoomIdAndTextMessageIdRange(qint64 roomId,
                                                                       const EntityIdRange &range) {
  clear();
  m_dao->deleteTextMessagesByRoomIdAndTextMessageIdRange(roomId, range);
}

TextMessage TextMessageCache::selectTextMessageByTextMessageId(qint64 textMessageId) {
  return m_textMessageHash.textMessage(textMessageId);
}

// Like the other reads that call the DAO directly, this keeps nothing, so no announcement has to
// cover it.
TextMessage TextMessageCache::selectLastTextMessageByUserIdAndRoomId(qint64 userId, qint64 roomId) {
  return m_dao->selectLastTextMessageByUserIdAndRoomId(userId, roomId);
}

TextMessage TextMessageCache::selectLastTopLevelTextMessageByRoomId(qint64 roomId) {
  return m_dao->selectLastTopLevelTextMessageByRoomId(roomId);
}

TextMessageSet TextMessageCache::selectTextMessagesByRoomIdsAndTextMessageType(
    const QList<qint64> &roomIds, TextMessageType textMessageType) {
  return m_dao->selectTextMessagesByRoomIdsAndTextMessageType(roomIds, textMessageType);
}

IssueChart TextMessageCache::selectIssueTextMessageHeaders(const IssueChartFilter &filter) {
  return m_issueChartCache.issueChart(filter);
}

FlatSet<qint64> TextMessageCache::selectAllTextMessageIds() {
  return m_dao->selectAllTextMessageIds();
}

FlatSet<qint64> TextMessageCache::selectTextMessageIdsByUserId(qint64 userId) {
  return m_dao->selectTextMessageIdsByUserId(userId);
}

FlatSet<qint64> TextMessageCache::selectTextMessageIdsByUserIdAndRoomId(qint64 userId,
                                                                        qint64 roomId) {
  return m_dao->selectTextMessageIdsByUserIdAndRoomId(userId, roomId);
}

// Uses the same hash as the single look-up, so an id dropped by an announcement is missing here as
// well.
TextMessageSet TextMessageCache::selectTextMessagesByTextMessageIds(
    const QList<qint64> &textMessageIds) {
  return TextMessageSet(m_textMessageHash.textMessages(textMessageIds));
}

// Besides serving callers, this is what the checksum member calls on a miss. It must not ask for a
// checksum itself, or the two would call each other without end.
EntityIdToLastModifiedMap TextMessageCache::selectTextMessageIdToLastModifiedByRoomId(
    qint64 roomId) {
  return m_textMessageIdToLastModifiedCache.map(roomId);
}

EntityIdToLastModifiedMap TextMessageCache::selectTextMessageIdToLastModifiedByRoomIdAndRange(
    qint64 roomId, const EntityIdRange &range) {
  return m_textMessageIdToLastModifiedCache.mapInRange(roomId, range);
}

// Returns a checksum over the room's pages, not the pages themselves. Every page size has its own
// entry: asking for room 7 with 50 and with 100 keeps two checksums, and one change in room 7
// drops both.
QByteArray TextMessageCache::selectTextMessagePagesByRoomId(qint64 roomId, int pageSize) {
  return m_textMessageSummaryChecksumCache.summaryChecksum(roomId, pageSize);
}

TextMessageSet TextMessageCache::selectTextMessagesByRoomIdAfterTextMessageId(qint64 roomId,
                                                                              qint64 textMessageId,
                                                                              int limit) {
  return m_dao->selectTextMessagesByRoomIdAfterTextMessageId(roomId, textMessageId, limit);
}

TextMessageSet TextMessageCache::selectDiscussionTextMessagesBefore(qint64 roomId,
                                                                    qint64 parentTextMessageId,
                                                                    qint64 textMessageId,
                                                                    int limit) {
  return m_dao->selectDiscussionTextMessagesBefore(roomId, parentTextMessageId, textMessageId,
                                                   limit);
}

TextMessageSet TextMessageCache::selectDiscussionTextMessagesAfter(qint64 roomId,
                                                                   qint64 parentTextMessageId,
                                                                   qint64 textMessageId,
                                                                   int limit) {
  return m_dao->selectDiscussionTextMessagesAfter(roomId, parentTextMessageId, textMessageId,
                                                  limit);
}

UnreadTextMessagesSummary TextMessageCache::selectTextMessagePropertiesForRoomsOfUser(
    qint64 userId) {
  return m_unreadTextMessagesSummaryCache.unreadTextMessagesSummary(userId);
}

void TextMessageCache::markTextMessagesAsRead(const QList<qint64> &textMessageIds, qint64 userId,
                                              qint64 readUtcMillis) {
  // The table is changed first, so that a summary rebuilt later counts the new state.
  m_dao->markTextMessagesAsRead(textMessageIds, userId, readUtcMillis);
  // Emptied as a whole, not just for the given ids, so that no message read before the marking is
  // served again.
  m_textMessageHash.clear();
  // Only this user's unread counts are affected, so the user id goes along with the message ids.
  m_unreadTextMessagesSummaryCache.onTextMessagesMarkedAsRead(userId, textMessageIds);
}

FlatSet<qint64> TextMessageCache::markRoomTextMessagesAsRead(qint64 roomId, qint64 userId,
                                                             qint64 readUtcMillis) {
  const FlatSet<qint64> marked = m_dao->markRoomTextMessagesAsRead(roomId, userId, readUtcMillis);
  // The hash is emptied even when the returned set is empty, as the set isn't looked at here but
  // only passed to the caller.
  m_textMessageHash.clear();
  m_unreadTextMessagesSummaryCache.onRoomTextMessagesMarkedAsRead(userId, roomId);
  return marked;
}

FlatSet<qint64> TextMessageCache::selectSenderUserIdsByRoomId(qint64 roomId) {
  return m_userIdsByRoomIdCache.senderUserIdsByRoomId(roomId);
}

DiscussionChart TextMessageCache::selectTextMessageTreeByRoomId(qint64 roomId) {
  return m_discussionChartCache.discussionChart(roomId);
}

qint64 TextMessageCache::countTextMessages() { return m_dao->countTextMessages(); }

EntityIdRange TextMessageCache::selectTopLevelTextMessageIdsByRoomIdAndCreatedTime(
    qint64 roomId, const TimeRange &timeRange) {
  return m_dao->selectTopLevelTextMessageIdsByRoomIdAndCreatedTime(roomId, timeRange);
}

// Drops the summary of this one user, whose set of rooms has changed; it is built anew when next
// asked for. StorageCacheImpl calls this from the relation cache's callback.
void TextMessageCache::onUserToRoomRelationChanged(qint64 userId) {
  m_unreadTextMessagesSummaryCache.removeUser(userId);
}

// Used by the bulk deletes and by StorageCacheImpl after a rollback or a failed snapshot load. All
// seven members have to be covered, since one left out would go on serving rows that are gone.
void TextMessageCache::clear() {
  m_textMessageHash.clear();
  m_textMessageIdToLastModifiedCache.clear();
  m_unreadTextMessagesSummaryCache.clear();
  m_textMessageSummaryChecksumCache.clear();
  m_userIdsByRoomIdCache.clear();
  m_discussionChartCache.clear();
  m_issueChartCache.clear();
}

QString TextMessageCache::toString() const {
  ToStringBuilder builder(QStringLiteral("TextMessageCache"));
  builder.add(QStringLiteral("m_textMessageHash.size()"),
              QString::number(m_textMessageHash.size()));
  builder.add(QStringLiteral("m_textMessageIdToLastModifiedCache.size()"),
              QString::number(m_textMessageIdToLastModifiedCache.size()));
  builder.add(QStringLiteral("m_unreadTextMessagesSummaryCache.size()"),
              QString::number(m_unreadTextMessagesSummaryCache.size()));
  builder.add(QStringLiteral("m_textMessageSummaryChecksumCache.size()"),
              QString::number(m_textMessageSummaryChecksumCache.size()));
  builder.add(QStringLiteral("m_userIdsByRoomIdCache.size()"),
              QString::number(m_userIdsByRoomIdCache.size()));
  builder.add(QStringLiteral("m_discussionChartCache.size()"),
              QString::number(m_discussionChartCache.size()));
  builder.add(QStringLiteral("m_issueChartCache.size()"),
              QString::number(m_issueChartCache.size()));
  return builder.toString();
}

// The parts carry no names or tags, so their order is the format: fromByteArray() must read them
// in the same order. The other four members aren't written and fill up again on demand.
QByteArray TextMessageCache::toByteArray() const {
  ArgList args;
  args.addByteArray(m_unreadTextMessagesSummaryCache.toByteArray());
  args.addByteArray(m_discussionChartCache.toByteArray());
  args.addByteArray(m_textMessageSummaryChecksumCache.toByteArray());
  return args.toByteArray();
}

// Each part goes into its member as soon as it is read. If a later part fails, the earlier ones
// stay loaded, so a caller that gets false must call clear(), as StorageCacheImpl does.
bool TextMessageCache::fromByteArray(const QByteArray &bytes) {
  ArgReader reader(bytes);
  if (!m_unreadTextMessagesSummaryCache.fromByteArray(reader.readByteArray())) {
    return false;
  }
  if (!m_discussionChartCache.fromByteArray(reader.readByteArray())) {
    return false;
  }
  if (!m_textMessageSummaryChecksumCache.fromByteArray(reader.readByteArray())) {
    return false;
  }
  // Checked after the parts, so a payload that ends early is refused even if the bytes returned
  // for a missing part could be parsed.
  if (reader.hasError()) {
    qCritical().noquote() << reader.errorText();
    return false;
  }
  return true;
}

}  // namespace storage_cache_impl

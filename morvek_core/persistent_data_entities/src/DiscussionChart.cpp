/*
 * Maintains the thread structure of one room in three collections: top-level ids, reply ids by
 * parent, and creation times. Inserting a message puts its id into one of the first two, depending
 * on whether it names a parent, and records its time; deleting takes it out again. Both modifiers
 * run the same precondition check before they touch anything. The data is shared on copy and
 * detached on write, so a chart copied earlier keeps its state when the original is modified.
 */
#include "DiscussionChart.h"

#include <QDebug>
#include <QSharedData>

#include "DiscussionChartSerializer.h"
#include "StringUtil.h"
#include "TextMessage.h"
#include "ToStringBuilder.h"

class DiscussionChartData : public QSharedData {
 public:
  bool m_isNull = true;
  qint64 m_roomId = 0;
  FlatSet<qint64> m_topLevelTextMessageIds;
  DiscussionChart::ReplyIdsByParentId m_replyIdsByParentId;
  DiscussionChart::CreatedUtcMillisByTextMessageId m_createdUtcMillisByTextMessageId;
};

namespace {

// Null charts share this block. The modifiers return before writing when the chart is null, so it
// keeps its initial values.
const QSharedDataPointer<DiscussionChartData> &nullChartData() {
  static const QSharedDataPointer<DiscussionChartData> data(new DiscussionChartData);
  return data;
}

}  // namespace

DiscussionChart::DiscussionChart() : d(nullChartData()) {}

DiscussionChart::DiscussionChart(
    qint64 roomId, const FlatSet<qint64> &topLevelTextMessageIds,
    const ReplyIdsByParentId &replyIdsByParentId,
    const CreatedUtcMillisByTextMessageId &createdUtcMillisByTextMessageId)
    : d(new DiscussionChartData) {
  d->m_isNull = false;
  d->m_roomId = roomId;
  d->m_topLevelTextMessageIds = topLevelTextMessageIds;
  d->m_replyIdsByParentId = replyIdsByParentId;
  d->m_createdUtcMillisByTextMessageId = createdUtcMillisByTextMessageId;
}

DiscussionChart::DiscussionChart(const DiscussionChart &other) = default;
DiscussionChart::DiscussionChart(DiscussionChart &&other) noexcept = default;
DiscussionChart &DiscussionChart::operator=(const DiscussionChart &other) = default;
DiscussionChart &DiscussionChart::operator=(DiscussionChart &&other) noexcept = default;
DiscussionChart::~DiscussionChart() = default;

bool DiscussionChart::isNull() const { return d->m_isNull; }
qint64 DiscussionChart::roomId() const { return d->m_roomId; }
const FlatSet<qint64> &DiscussionChart::topLevelTextMessageIds() const {
  return d->m_topLevelTextMessageIds;
}
const DiscussionChart::ReplyIdsByParentId &DiscussionChart::replyIdsByParentId() const {
  return d->m_replyIdsByParentId;
}
const DiscussionChart::CreatedUtcMillisByTextMessageId &
DiscussionChart::createdUtcMillisByTextMessageId() const {
  return d->m_createdUtcMillisByTextMessageId;
}

// Returned by value, because an unknown parent yields a temporary empty set that no reference
// could point to.
FlatSet<qint64> DiscussionChart::replyIdsOf(qint64 topLevelTextMessageId) const {
  return d->m_replyIdsByParentId.value(topLevelTextMessageId);
}

bool DiscussionChart::hasReplies(qint64 topLevelTextMessageId) const {
  // The key alone answers the question, since deletion drops a parent with its last reply. Callers
  // of the constructor must likewise pass no empty sets.
  return d->m_replyIdsByParentId.contains(topLevelTextMessageId);
}

// Being const, this reads d without detaching, so a refused message does not cost a copy of a
// shared chart.
bool DiscussionChart::checkModifierPreconditions(const TextMessage &textMessage) const {
  if (d->m_isNull) {
    qCritical() << "The modifier method cannot be called on a null DiscussionChart.";
    return false;
  }
  if (textMessage.roomId() != d->m_roomId) {
    qCritical() << "Wrong roomId";
    return false;
  }
  return true;
}

void DiscussionChart::onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(
    const TextMessage &textMessage) {
  // An earlier place of the same message is not searched for. If its parent changed, only deleting
  // the old message first takes the id out of the old parent's set.
  if (!checkModifierPreconditions(textMessage)) {
    return;
  }
  const qint64 textMessageId = textMessage.textMessageId();
  if (textMessage.hasParentTextMessage()) {
    // operator[] creates the set for a parent's first reply. If message 12 names parent 5, the
    // entry 5 -> {12} appears whether or not message 5 is in the chart.
    d->m_replyIdsByParentId[textMessage.parentTextMessageId()].insert(textMessageId);
  } else {
    d->m_topLevelTextMessageIds.insert(textMessageId);
  }
  d->m_createdUtcMillisByTextMessageId.insert(textMessageId, textMessage.createdUtcMillis());
}

void DiscussionChart::onTextMessageDeleted_usedByDiscussionChartCacheOnly(
    const TextMessage &textMessage) {
  if (!checkModifierPreconditions(textMessage)) {
    return;
  }
  const qint64 textMessageId = textMessage.textMessageId();
  d->m_topLevelTextMessageIds.remove(textMessageId);
  if (textMessage.hasParentTextMessage()) {
    // find() is used because operator[] would add an empty set for an unknown parent, and
    // hasReplies() would then return true for it.
    const auto entry = d->m_replyIdsByParentId.find(textMessage.parentTextMessageId());
    if (entry != d->m_replyIdsByParentId.end()) {
      entry->remove(textMessageId);
      // With 5 -> {12}, deleting message 12 empties the set and key 5 is erased, so hasReplies(5)
      // becomes false. Erasing invalidates the iterator, so it must be the last use of entry.
      if (entry->isEmpty()) {
        d->m_replyIdsByParentId.erase(entry);
      }
    }
  }
  // Only this message's time goes: after top-level message 5 is deleted, its replies keep both
  // their times and their entry under 5.
  d->m_createdUtcMillisByTextMessageId.remove(textMessageId);
}

QByteArray DiscussionChart::toByteArray() const {
  return DiscussionChartSerializer::toByteArray(*this);
}

DiscussionChart DiscussionChart::fromByteArray(const QByteArray &bytes) {
  return DiscussionChartSerializer::fromByteArray(bytes);
}

bool DiscussionChart::operator==(const DiscussionChart &other) const {
  // Charts that still share a block are equal, which saves comparing three collections that grow
  // with the room.
  if (d == other.d) {
    return true;
  }
  return d->m_isNull == other.d->m_isNull && d->m_roomId == other.d->m_roomId &&
         d->m_topLevelTextMessageIds == other.d->m_topLevelTextMessageIds &&
         d->m_replyIdsByParentId == other.d->m_replyIdsByParentId &&
         d->m_createdUtcMillisByTextMessageId == other.d->m_createdUtcMillisByTextMessageId;
}

QString DiscussionChart::toString() const {
  ToStringBuilder builder(
      StringUtil::shortClassNameFromFullMethodName(QStringLiteral("DiscussionChart::toString")));
  builder.addBool(QStringLiteral("m_isNull"), d->m_isNull);
  builder.add(QStringLiteral("m_roomId"), QString::number(d->m_roomId));
  builder.add(QStringLiteral("m_topLevelTextMessageIds.size()"),
              QString::number(d->m_topLevelTextMessageIds.size()));
  builder.add(QStringLiteral("m_replyIdsByParentId.size()"),
              QString::number(d->m_replyIdsByParentId.size()));
  builder.add(QStringLiteral("m_createdUtcMillisByTextMessageId.size()"),
              QString::number(d->m_createdUtcMillisByTextMessageId.size()));
  return builder.toString();
}

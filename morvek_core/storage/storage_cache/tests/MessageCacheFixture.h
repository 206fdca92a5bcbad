/*
 * Shared helpers and a base fixture for tests that compare the storage cache with the SQLite
 * storage under it. The free functions either turn answers into plain vectors, bytes or text that
 * compare by value, or build messages, issues, attachments and filters with fixed, predictable
 * fields. The fixture fills SQLite behind the cache with a small set of users, rooms and
 * memberships before each test. A test adds rows with store(), asks through the cache, and reads
 * the call counters to tell a cached answer from one that went to a DAO.
 */
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

#include "Attachment.h"
#include "CacheTestFixture.h"
#include "DiscussionChart.h"
#include "FlatSet.h"
#include "IssueChart.h"
#include "IssueChartFilter.h"
#include "TextMessage.h"
#include "UnreadTextMessagesSummary.h"

namespace storage_cache_test {

// Values to compare in assertions. Qt 6.4 compares two empty lists with memcmp on a null
// pointer when only one of them holds an allocation, which the sanitizer build refuses; these
// forms never compare Qt lists.
inline std::vector<qint64> ids(const QList<qint64> &list) {
  return std::vector<qint64>(list.cbegin(), list.cend());
}
inline std::vector<qint64> ids(const FlatSet<qint64> &set) { return ids(set.list()); }
inline QByteArray bytesOf(const DiscussionChart &chart) { return chart.toByteArray(); }
inline QByteArray bytesOf(const UnreadTextMessagesSummary &summary) {
  return summary.toByteArray();
}
// The parts are joined with a bar: one "status:ids" part for each status present, then room ids,
// user ids and assignee ids. A chart with issues 4 and 7 in status 1, room 10, user 2 and no
// assignee gives "1:4,7|10|2|"; the last three parts are there even when empty, so the positions
// stay fixed.
inline QString textOf(const IssueChart &chart) {
  const auto joined = [](const QList<qint64> &list) {
    QStringList texts;
    for (const qint64 id : list) {
      texts.append(QString::number(id));
    }
    return texts.join(QLatin1Char(','));
  };
  QStringList parts;
  // Walking the whole qint8 range gives ascending statuses whatever order the map iterates in. The
  // counter has to be an int, as a qint8 can never reach 128 and the loop would not end.
  for (int status = -128; status < 128; ++status) {
    const auto found = chart.textMessageIdsByIssueStatus().constFind(static_cast<qint8>(status));
    if (found != chart.textMessageIdsByIssueStatus().cend()) {
      parts.append(QStringLiteral("%1:%2").arg(status).arg(joined(found->list())));
    }
  }
  parts.append(joined(chart.roomIds()));
  parts.append(joined(chart.userIds()));
  parts.append(joined(chart.assigneeUserIds()));
  return parts.join(QLatin1Char('|'));
}

// The message is taken by value, so the caller's copy keeps its old read marks.
inline TextMessage readBy(TextMessage textMessage, const QList<qint64> &readerIds) {
  for (const qint64 readerId : readerIds) {
    textMessage.mutableProperties().mutableTextMessageReadTimestamps().setReadTimestamp(readerId,
                                                                                        5000);
  }
  return textMessage;
}

inline TextMessage issueOf(qint64 textMessageId, qint64 userId, qint64 roomId,
                           IssueStatus status = IssueStatus::ToDo) {
  TextMessage issue(textMessageId, userId, roomId, 0, TextMessageType::Issue,
                    TextMarkupType::TextPlain, QStringLiteral("issue %1").arg(textMessageId),
                    TextMessageProperties(), 1000, 1001);
  issue.mutableProperties().setIssueStatus(status);
  return issue;
}

// The last modified time goes up by one, so the moved row also differs from the old one in its
// timestamp.
inline TextMessage movedTo(const TextMessage &textMessage, qint64 roomId) {
  return TextMessage(textMessage.textMessageId(), textMessage.userId(), roomId,
                     textMessage.parentTextMessageId(), textMessage.textMessageType(),
                     textMessage.textMarkupType(), textMessage.text(), textMessage.properties(),
                     textMessage.createdUtcMillis(), textMessage.lastModifiedUtcMillis() + 1);
}

inline Attachment attachmentOf(qint64 attachmentId, qint64 textMessageId, qint64 roomId,
                               qint64 lastModifiedUtcMillis = 2000) {
  return Attachment(attachmentId, textMessageId, roomId, AttachmentState::Initial,
                    QStringLiteral("file%1.txt").arg(attachmentId), 10 * attachmentId, QByteArray(),
                    AttachmentProperties(), 1000, lastModifiedUtcMillis);
}

// The final false is includeUnassignedIssues; apart from the rooms, the lists stay empty.
inline IssueChartFilter anyIssueFilter(const QList<qint64> &roomIds = {}) {
  return IssueChartFilter({}, roomIds, {}, {}, {}, {}, false);
}

// Users 1-3 and rooms 10-12 in the database; users 1 and 2 are members of 10 and 11, user 3 of
// 12. Written uncounted, straight into the SQLite storage.
class MessageCacheTest : public CountingStorageTest {
 protected:
  void SetUp() override {
    CountingStorageTest::SetUp();
    for (qint64 userId = 1; userId <= 3; ++userId) {
      sqlite().userDao()->insertOrReplaceUser(userOf(userId, QStringLiteral("u%1").arg(userId)));
    }
    for (const qint64 roomId : {10, 11, 12}) {
      sqlite().roomDao()->insertOrReplaceRoom(roomOf(roomId));
    }
    for (const qint64 userId : {1, 2}) {
      for (const qint64 roomId : {10, 11}) {
        join(userId, roomId);
      }
    }
    join(3, 12);
  }

  void join(qint64 userId, qint64 roomId) {
    sqlite().userToRoomRelationDao()->insertOrReplaceUserToRoomRelation(relationOf(userId, roomId));
  }
  // A message already in the table before the cache saw anything.
  void store(const TextMessage &textMessage) {
    // This goes past the cache, which is not told of the row; calling it after the cache has
    // answered for the room would leave the two apart.
    sqlite().textMessageDao()->insertTextMessage(textMessage);
  }
  int textMessageDaoCalls() const { return m_counting->counts().countOf("TextMessageDao"); }
  int attachmentDaoCalls() const { return m_counting->counts().countOf("AttachmentDao"); }
};

}  // namespace storage_cache_test

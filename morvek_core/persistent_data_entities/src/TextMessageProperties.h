#pragma once

#include <QByteArray>
#include <QList>
#include <QSharedDataPointer>
#include <QString>
#include <QtGlobal>

#include "DateTimeDuration.h"
#include "IssueStatus.h"
#include "IssueType.h"
#include "TextMessagePriority.h"
#include "TextMessageReadTimestamps.h"
#include "TextMessageUserReactions.h"

class TextMessagePropertiesData;

// The extensible part of a text message: issue fields, meeting time, last edit, read times,
// replied-to id and reactions. Stored as an ArgMap BLOB with keys 1 to 9, all always written.
class TextMessageProperties {
 public:
  TextMessageProperties();
  TextMessageProperties(const TextMessageProperties &other);
  TextMessageProperties(TextMessageProperties &&other) noexcept;
  TextMessageProperties &operator=(const TextMessageProperties &other);
  TextMessageProperties &operator=(TextMessageProperties &&other) noexcept;
  ~TextMessageProperties();

  TextMessagePriority priority() const;
  void setPriority(TextMessagePriority priority);
  qint64 lastEditedUtcMillis() const;
  void setLastEditedUtcMillis(qint64 lastEditedUtcMillis);
  const TextMessageReadTimestamps &textMessageReadTimestamps() const;
  TextMessageReadTimestamps &mutableTextMessageReadTimestamps();
  void setTextMessageReadTimestamps(const TextMessageReadTimestamps &readTimestamps);
  IssueType issueType() const;
  void setIssueType(IssueType issueType);
  IssueStatus issueStatus() const;
  void setIssueStatus(IssueStatus issueStatus);
  const QList<qint64> &issueAssignees() const;
  void setIssueAssignees(const QList<qint64> &issueAssignees);
  const DateTimeDuration &dateTimeDuration() const;
  void setDateTimeDuration(const DateTimeDuration &dateTimeDuration);
  qint64 repliedToTextMessageId() const;
  void setRepliedToTextMessageId(qint64 repliedToTextMessageId);
  const TextMessageUserReactions &userReactions() const;
  TextMessageUserReactions &mutableUserReactions();
  void setUserReactions(const TextMessageUserReactions &userReactions);

  bool operator==(const TextMessageProperties &other) const;

  // Bytes that are no ArgMap give the defaults; a missing key or another item type gives that
  // member's default. Never fails.
  static TextMessageProperties fromByteArray(const QByteArray &bytes);
  QByteArray toByteArray() const;
  // Decodes key 3 alone, for callers that need only the read times.
  static TextMessageReadTimestamps readTimestampsFromByteArray(const QByteArray &bytes);

  // The reactions are not printed.
  QString toString() const;

 private:
  QSharedDataPointer<TextMessagePropertiesData> d;
};

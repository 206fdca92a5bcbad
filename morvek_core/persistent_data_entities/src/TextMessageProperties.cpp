/*
 * Keeps the optional fields of a text message in one implicitly shared data block and converts
 * them to and from bytes. Getters read through the const pointer and leave the block shared, while
 * setters and mutable accessors go through the non-const pointer, which first copies a block that
 * has other users. toByteArray writes each member into an ArgMap under its own key and
 * fromByteArray reads the same keys back, so the two must change together.
 * readTimestampsFromByteArray takes a short way to a single key.
 */
#include "TextMessageProperties.h"

#include <QSharedData>
#include <algorithm>

#include "ArgMap.h"
#include "Int64ListText.h"
#include "NumberListEquality.h"
#include "StringUtil.h"
#include "ToStringBuilder.h"

namespace {

// These numbers go into the stored bytes, so after a renumbering existing bytes would be read into
// the wrong member or fall back to a default. A new member needs an unused number, an insert in
// toByteArray and a read in fromByteArray.
enum TextMessagePropertiesKey : qint16 {
  kPriority = 1,
  kLastEditedUtcMillis = 2,
  kTextMessageReadTimestamps = 3,
  kIssueType = 4,
  kIssueStatus = 5,
  kIssueAssignees = 6,
  kDateTimeDuration = 7,
  kRepliedToTextMessageId = 8,
  kUserReactions = 9,
};

// Marks a message that replies to none. It is written like any real id, and a missing key 8 reads
// as this value too.
constexpr qint64 kNoRepliedToTextMessageId = -1;

}  // namespace

// The initial values serve twice: they are the state of a new object and the fallbacks
// fromByteArray uses for missing keys. Changing one therefore also changes how bytes without that
// key are read.
class TextMessagePropertiesData : public QSharedData {
 public:
  TextMessagePriority m_priority{TextMessagePriority::Normal};
  qint64 m_lastEditedUtcMillis = 0;
  TextMessageReadTimestamps m_textMessageReadTimestamps;
  IssueType m_issueType{IssueType::Task};
  IssueStatus m_issueStatus{IssueStatus::Backlog};
  QList<qint64> m_issueAssignees;
  DateTimeDuration m_dateTimeDuration;
  qint64 m_repliedToTextMessageId = kNoRepliedToTextMessageId;
  TextMessageUserReactions m_userReactions;
};

namespace {

// Most messages carry no properties: their defaults share one data block, which a change
// detaches from, so reading such a row allocates nothing here.
const QSharedDataPointer<TextMessagePropertiesData> &defaultData() {
  // The static pointer keeps a reference of its own, so an object on this block never is its sole
  // user. Each write through such an object therefore copies first, and the defaults stay
  // unchanged.
  static const QSharedDataPointer<TextMessagePropertiesData> data(new TextMessagePropertiesData);
  return data;
}

}  // namespace

// Points at the default block instead of leaving d null, because the getters dereference d without
// a check.
TextMessageProperties::TextMessageProperties() : d(defaultData()) {}
TextMessageProperties::TextMessageProperties(const TextMessageProperties &other) = default;
// Takes over the pointer and leaves the source without a block, so a moved-from object may only be
// assigned to or destroyed.
TextMessageProperties::TextMessageProperties(TextMessageProperties &&other) noexcept = default;
TextMessageProperties &TextMessageProperties::operator=(const TextMessageProperties &other) =
    default;
TextMessageProperties &TextMessageProperties::operator=(TextMessageProperties &&other) noexcept =
    default;
TextMessageProperties::~TextMessageProperties() = default;

TextMessagePriority TextMessageProperties::priority() const { return d->m_priority; }
// As in the other setters, the non-const d detaches before the write, even when the new value
// equals the old one. Copies of this object keep their value.
void TextMessageProperties::setPriority(TextMessagePriority priority) { d->m_priority = priority; }
qint64 TextMessageProperties::lastEditedUtcMillis() const { return d->m_lastEditedUtcMillis; }
void TextMessageProperties::setLastEditedUtcMillis(qint64 lastEditedUtcMillis) {
  d->m_lastEditedUtcMillis = lastEditedUtcMillis;
}
const TextMessageReadTimestamps &TextMessageProperties::textMessageReadTimestamps() const {
  return d->m_textMessageReadTimestamps;
}
// Detaches when called, not when the reference is written to. Don't keep the reference across a
// copy of this object: the copy shares the block again, and a later write through the old
// reference would show in both.
TextMessageReadTimestamps &TextMessageProperties::mutableTextMessageReadTimestamps() {
  return d->m_textMessageReadTimestamps;
}
void TextMessageProperties::setTextMessageReadTimestamps(
    const TextMessageReadTimestamps &readTimestamps) {
  d->m_textMessageReadTimestamps = readTimestamps;
}
IssueType TextMessageProperties::issueType() const { return d->m_issueType; }
void TextMessageProperties::setIssueType(IssueType issueType) { d->m_issueType = issueType; }
IssueStatus TextMessageProperties::issueStatus() const { return d->m_issueStatus; }
void TextMessageProperties::setIssueStatus(IssueStatus issueStatus) {
  d->m_issueStatus = issueStatus;
}
const QList<qint64> &TextMessageProperties::issueAssignees() const { return d->m_issueAssignees; }
// Keeps the list as given. Sorting and removal of duplicates happen only in fromByteArray, so a
// list set as 7, 3, 7 reads back from its bytes as 3, 7.
void TextMessageProperties::setIssueAssignees(const QList<qint64> &issueAssignees) {
  d->m_issueAssignees = issueAssignees;
}
const DateTimeDuration &TextMessageProperties::dateTimeDuration() const {
  return d->m_dateTimeDuration;
}
void TextMessageProperties::setDateTimeDuration(const DateTimeDuration &dateTimeDuration) {
  d->m_dateTimeDuration = dateTimeDuration;
}
qint64 TextMessageProperties::repliedToTextMessageId() const { return d->m_repliedToTextMessageId; }
void TextMessageProperties::setRepliedToTextMessageId(qint64 repliedToTextMessageId) {
  d->m_repliedToTextMessageId = repliedToTextMessageId;
}
const TextMessageUserReactions &TextMessageProperties::userReactions() const {
  return d->m_userReactions;
}
// The limit on keeping the reference is the same as for mutableTextMessageReadTimestamps.
TextMessageUserReactions &TextMessageProperties::mutableUserReactions() {
  return d->m_userReactions;
}
void TextMessageProperties::setUserReactions(const TextMessageUserReactions &userReactions) {
  d->m_userReactions = userReactions;
}

bool TextMessageProperties::operator==(const TextMessageProperties &other) const {
  // Compares the block pointers first: copies that were not changed since, and objects still on
  // the default block, are equal without a look at their lists and maps.
  if (d == other.d) {
    return true;
  }
  return d->m_priority == other.d->m_priority &&
         d->m_lastEditedUtcMillis == other.d->m_lastEditedUtcMillis &&
         d->m_textMessageReadTimestamps == other.d->m_textMessageReadTimestamps &&
         d->m_issueType == other.d->m_issueType && d->m_issueStatus == other.d->m_issueStatus &&
         numberListsEqual(d->m_issueAssignees, other.d->m_issueAssignees) &&
         d->m_dateTimeDuration == other.d->m_dateTimeDuration &&
         d->m_repliedToTextMessageId == other.d->m_repliedToTextMessageId &&
         d->m_userReactions == other.d->m_userReactions;
}

TextMessageProperties TextMessageProperties::fromByteArray(const QByteArray &bytes) {
  TextMessageProperties properties;
  // What an empty map would give, without reading it.
  if (bytes.isEmpty()) {
    return properties;
  }
  ArgMap map;
  // Decoding comes before the first write to d, so bytes that fail here return an object still on
  // the shared default block.
  if (!ArgMap::fromByteArray(bytes, &map)) {
    return properties;
  }
  // The non-const dereference detaches here, once, and the lines below fill the private copy
  // through this reference. The object must not be copied until they are done, or they would write
  // into a shared block.
  TextMessagePropertiesData &data = *properties.d;
  // The fallback is read from the copy before it is overwritten, so it is still the default. A
  // missing key 1 gives 3, hence Normal; a stored 9 is passed on to fromInt, which also makes it
  // Normal.
  data.m_priority = TextMessagePriority::fromInt(map.valueInt8(kPriority, data.m_priority.toInt()));
  data.m_lastEditedUtcMillis = map.valueInt64(kLastEditedUtcMillis, data.m_lastEditedUtcMillis);
  // A missing key gives empty bytes, which decode to no entries.
  data.m_textMessageReadTimestamps = TextMessageReadTimestamps::fromByteArray(
      map.valueByteArray(kTextMessageReadTimestamps, QByteArray()));
  data.m_issueType = IssueType::fromInt(map.valueInt8(kIssueType, data.m_issueType.toInt()));
  data.m_issueStatus =
      IssueStatus::fromInt(map.valueInt8(kIssueStatus, data.m_issueStatus.toInt()));
  QList<qint64> assignees = map.valueInt64List(kIssueAssignees, QList<qint64>());
  // Most messages have none, and the mutable iterators of an empty list allocate one.
  if (!assignees.isEmpty()) {
    // std::unique drops only adjacent duplicates, so the sort has to come first: 7, 3, 7 becomes
    // 3, 7, 7, then 3, 7 once the tail is erased.
    std::sort(assignees.begin(), assignees.end());
    assignees.erase(std::unique(assignees.begin(), assignees.end()), assignees.end());
  }
  data.m_issueAssignees = assignees;
  data.m_dateTimeDuration =
      DateTimeDuration::fromByteArray(map.valueByteArray(kDateTimeDuration, QByteArray()));
  data.m_repliedToTextMessageId =
      map.valueInt64(kRepliedToTextMessageId, data.m_repliedToTextMessageId);
  data.m_userReactions =
      TextMessageUserReactions::fromByteArray(map.valueByteArray(kUserReactions, QByteArray()));
  return properties;
}

// Defaults are written out as well, so a later change of a default does not alter messages already
// stored. The const d keeps the block shared.
QByteArray TextMessageProperties::toByteArray() const {
  ArgMap map;
  map.insertInt8(kPriority, d->m_priority.toInt());
  map.insertInt64(kLastEditedUtcMillis, d->m_lastEditedUtcMillis);
  map.insertByteArray(kTextMessageReadTimestamps, d->m_textMessageReadTimestamps.toByteArray());
  map.insertInt8(kIssueType, d->m_issueType.toInt());
  map.insertInt8(kIssueStatus, d->m_issueStatus.toInt());
  map.insertInt64List(kIssueAssignees, d->m_issueAssignees);
  map.insertByteArray(kDateTimeDuration, d->m_dateTimeDuration.toByteArray());
  map.insertInt64(kRepliedToTextMessageId, d->m_repliedToTextMessageId);
  map.insertByteArray(kUserReactions, d->m_userReactions.toByteArray());
  return map.toByteArray();
}

TextMessageReadTimestamps TextMessageProperties::readTimestampsFromByteArray(
    const QByteArray &bytes) {
  // Builds no TextMessageProperties, so the default block is not copied and the other eight
  // members are not decoded. Undecodable bytes and a missing key both give no read times.
  ArgMap map;
  if (!ArgMap::fromByteArray(bytes, &map)) {
    return TextMessageReadTimestamps();
  }
  return TextMessageReadTimestamps::fromByteArray(
      map.valueByteArray(kTextMessageReadTimestamps, QByteArray()));
}

QString TextMessageProperties::toString() const {
  ToStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(
      QStringLiteral("TextMessageProperties::toString")));
  builder.add(QStringLiteral("m_priority.name()"), d->m_priority.name());
  builder.add(QStringLiteral("m_lastEditedUtcMillis"), QString::number(d->m_lastEditedUtcMillis));
  builder.add(QStringLiteral("m_textMessageReadTimestamps.toString()"),
              d->m_textMessageReadTimestamps.toString());
  builder.add(QStringLiteral("m_issueType.name()"), d->m_issueType.name());
  builder.add(QStringLiteral("m_issueStatus.name()"), d->m_issueStatus.name());
  int64ListToString(builder, QStringLiteral("m_issueAssignees"), d->m_issueAssignees);
  builder.add(QStringLiteral("m_dateTimeDuration.toDebugString()"),
              d->m_dateTimeDuration.toDebugString());
  builder.add(QStringLiteral("m_repliedToTextMessageId"),
              QString::number(d->m_repliedToTextMessageId));
  return builder.toString();
}

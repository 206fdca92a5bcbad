/*
 * Carries one text message with its ids, types, text, properties and times as an implicitly shared
 * value that can be edited. The setters, mutableProperties and markAsReadBy reach the block
 * through a non-const d, which first copies it when others share it, so an edit stays within the
 * one message. The full constructor alone clears the null flag; the edits leave it as it was. Only
 * markAsReadBy reads the clock, so after other edits the caller sets the modified time.
 */
#include "TextMessage.h"

#include <QSharedData>

#include "EntityIdRange.h"
#include "StringUtil.h"
#include "ToStringBuilder.h"
#include "UtcClock.h"

class TextMessageData : public QSharedData {
 public:
  bool m_isNull = true;
  qint64 m_textMessageId = 0;
  qint64 m_userId = 0;
  qint64 m_roomId = 0;
  qint64 m_parentTextMessageId = 0;
  TextMessageType m_textMessageType{TextMessageType::Regular};
  // TextMarkupType has no default constructor, so the null message needs a value named here.
  TextMarkupType m_textMarkupType{TextMarkupType::TextPlain};
  QString m_text;
  TextMessageProperties m_properties;
  qint64 m_createdUtcMillis = 0;
  qint64 m_lastModifiedUtcMillis = 0;
};

namespace {

// Every null message shares one data block, so default construction allocates nothing.
const QSharedDataPointer<TextMessageData> &nullTextMessageData() {
  // This reference stays until the program ends, so the count is above one while a null message
  // exists, and an edit copies the block instead of changing it for all.
  static const QSharedDataPointer<TextMessageData> data(new TextMessageData);
  return data;
}

}  // namespace

TextMessage::TextMessage() : d(nullTextMessageData()) {}

TextMessage::TextMessage(qint64 textMessageId, qint64 userId, qint64 roomId,
                         qint64 parentTextMessageId, TextMessageType textMessageType,
                         TextMarkupType textMarkupType, const QString &text,
                         const TextMessageProperties &properties, qint64 createdUtcMillis,
                         qint64 lastModifiedUtcMillis)
    : d(new TextMessageData) {
  d->m_isNull = false;
  d->m_textMessageId = textMessageId;
  d->m_userId = userId;
  d->m_roomId = roomId;
  d->m_parentTextMessageId = parentTextMessageId;
  d->m_textMessageType = textMessageType;
  d->m_textMarkupType = textMarkupType;
  d->m_text = text;
  d->m_properties = properties;
  d->m_createdUtcMillis = createdUtcMillis;
  d->m_lastModifiedUtcMillis = lastModifiedUtcMillis;
}

TextMessage::TextMessage(const TextMessage &other) = default;
// Afterwards other has no block and must be assigned a new value before a getter or setter is
// called on it.
TextMessage::TextMessage(TextMessage &&other) noexcept = default;
TextMessage &TextMessage::operator=(const TextMessage &other) = default;
TextMessage &TextMessage::operator=(TextMessage &&other) noexcept = default;
TextMessage::~TextMessage() = default;

bool TextMessage::isNull() const { return d->m_isNull; }
qint64 TextMessage::textMessageId() const { return d->m_textMessageId; }
qint64 TextMessage::userId() const { return d->m_userId; }
qint64 TextMessage::roomId() const { return d->m_roomId; }
qint64 TextMessage::parentTextMessageId() const { return d->m_parentTextMessageId; }
TextMessageType TextMessage::textMessageType() const { return d->m_textMessageType; }
TextMarkupType TextMessage::textMarkupType() const { return d->m_textMarkupType; }
const QString &TextMessage::text() const { return d->m_text; }
const TextMessageProperties &TextMessage::properties() const { return d->m_properties; }
// Detaches a shared block at once, even if the caller only reads; use properties() for that. Do
// not keep the reference across a copy of the message: the copy shares the block, and writes
// through the old reference would show in both.
TextMessageProperties &TextMessage::mutableProperties() { return d->m_properties; }
qint64 TextMessage::createdUtcMillis() const { return d->m_createdUtcMillis; }
qint64 TextMessage::lastModifiedUtcMillis() const { return d->m_lastModifiedUtcMillis; }

void TextMessage::setText(const QString &text) { d->m_text = text; }
void TextMessage::setTextMessageType(TextMessageType textMessageType) {
  d->m_textMessageType = textMessageType;
}
void TextMessage::setTextMarkupType(TextMarkupType textMarkupType) {
  d->m_textMarkupType = textMarkupType;
}
void TextMessage::setLastModifiedUtcMillis(qint64 lastModifiedUtcMillis) {
  d->m_lastModifiedUtcMillis = lastModifiedUtcMillis;
}

// Goes by the id alone; whether such a message still exists is not looked up.
bool TextMessage::hasParentTextMessage() const { return isValidEntityId(d->m_parentTextMessageId); }

// Null messages have 0 in all four ids, so two of them match here; the null flag is not compared.
bool TextMessage::hasSameIds(const TextMessage &other) const {
  return d->m_textMessageId == other.d->m_textMessageId && d->m_userId == other.d->m_userId &&
         d->m_roomId == other.d->m_roomId &&
         d->m_parentTextMessageId == other.d->m_parentTextMessageId;
}

// Defined by operator==, so a new field has to be added only there.
bool TextMessage::operator!=(const TextMessage &other) const { return !(*this == other); }

bool TextMessage::operator==(const TextMessage &other) const {
  if (d == other.d) {
    return true;
  }
  // The ids come before the text, so messages with different ids are told apart without comparing
  // text or properties.
  return d->m_isNull == other.d->m_isNull && hasSameIds(other) &&
         d->m_textMessageType == other.d->m_textMessageType &&
         d->m_textMarkupType == other.d->m_textMarkupType && d->m_text == other.d->m_text &&
         d->m_properties == other.d->m_properties &&
         d->m_createdUtcMillis == other.d->m_createdUtcMillis &&
         d->m_lastModifiedUtcMillis == other.d->m_lastModifiedUtcMillis;
}

void TextMessage::markAsReadBy(qint64 userId) {
  // The clock is read once so that the modified time and the read timestamp get the same number:
  // at 1000, both are given 1000.
  const qint64 nowUtcMillis = currentUtcMillis();
  d->m_lastModifiedUtcMillis = nowUtcMillis;
  d->m_properties.mutableTextMessageReadTimestamps().setReadTimestamp(userId, nowUtcMillis);
}

QString TextMessage::toString() const {
  ToStringBuilder builder(
      StringUtil::shortClassNameFromFullMethodName(QStringLiteral("TextMessage::toString")));
  builder.addBool(QStringLiteral("m_isNull"), d->m_isNull);
  builder.add(QStringLiteral("m_textMessageId"), QString::number(d->m_textMessageId));
  builder.add(QStringLiteral("m_userId"), QString::number(d->m_userId));
  builder.add(QStringLiteral("m_roomId"), QString::number(d->m_roomId));
  builder.add(QStringLiteral("m_parentTextMessageId"), QString::number(d->m_parentTextMessageId));
  builder.add(QStringLiteral("m_textMessageType.name()"), d->m_textMessageType.name());
  builder.add(QStringLiteral("m_textMarkupType.name()"), d->m_textMarkupType.name());
  builder.add(QStringLiteral("m_text"), d->m_text);
  builder.add(QStringLiteral("m_properties.toString()"), d->m_properties.toString());
  builder.add(QStringLiteral("m_createdUtcMillis"), QString::number(d->m_createdUtcMillis));
  builder.add(QStringLiteral("m_lastModifiedUtcMillis"),
              QString::number(d->m_lastModifiedUtcMillis));
  return builder.toString();
}

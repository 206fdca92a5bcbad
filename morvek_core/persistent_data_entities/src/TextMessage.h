#pragma once

#include <QSharedDataPointer>
#include <QString>
#include <QtGlobal>

#include "TextMarkupType.h"
#include "TextMessageProperties.h"
#include "TextMessageType.h"

class TextMessageData;

// One message written into a room: a top-level message of the main thread, or a reply in the
// discussion of the top-level message m_parentTextMessageId.
class TextMessage {
 public:
  TextMessage();
  TextMessage(qint64 textMessageId, qint64 userId, qint64 roomId, qint64 parentTextMessageId,
              TextMessageType textMessageType, TextMarkupType textMarkupType, const QString &text,
              const TextMessageProperties &properties, qint64 createdUtcMillis,
              qint64 lastModifiedUtcMillis);
  TextMessage(const TextMessage &other);
  TextMessage(TextMessage &&other) noexcept;
  TextMessage &operator=(const TextMessage &other);
  TextMessage &operator=(TextMessage &&other) noexcept;
  ~TextMessage();

  bool isNull() const;
  qint64 textMessageId() const;
  qint64 userId() const;
  qint64 roomId() const;
  qint64 parentTextMessageId() const;
  TextMessageType textMessageType() const;
  TextMarkupType textMarkupType() const;
  const QString &text() const;
  const TextMessageProperties &properties() const;
  // For changing single properties in place before the message is stored again.
  TextMessageProperties &mutableProperties();
  qint64 createdUtcMillis() const;
  qint64 lastModifiedUtcMillis() const;

  void setText(const QString &text);
  void setTextMessageType(TextMessageType textMessageType);
  void setTextMarkupType(TextMarkupType textMarkupType);
  void setLastModifiedUtcMillis(qint64 lastModifiedUtcMillis);

  // True for a reply in a discussion; any parent id below 1 means top-level.
  bool hasParentTextMessage() const;
  // Compares the four ids only.
  bool hasSameIds(const TextMessage &other) const;

  bool operator==(const TextMessage &other) const;
  bool operator!=(const TextMessage &other) const;

  // Stamps one current time as both the last-modified time and the user's read time.
  void markAsReadBy(qint64 userId);

  QString toString() const;

 private:
  QSharedDataPointer<TextMessageData> d;
};

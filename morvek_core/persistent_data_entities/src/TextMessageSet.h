#pragma once

#include <QList>
#include <QString>

#include "TextMessage.h"

// Text messages in ascending id order, one per id.
class TextMessageSet {
 public:
  TextMessageSet() = default;
  explicit TextMessageSet(const TextMessage &textMessage);
  // Of several messages with one id only one is kept.
  explicit TextMessageSet(const QList<TextMessage> &textMessages);

  // A message whose id is present replaces the stored one.
  void insert(const TextMessage &textMessage);

  const QList<TextMessage> &textMessages() const { return m_textMessages; }
  qsizetype size() const { return m_textMessages.size(); }
  bool isEmpty() const { return m_textMessages.isEmpty(); }
  const TextMessage &at(qsizetype index) const { return m_textMessages.at(index); }
  QList<TextMessage>::const_iterator begin() const { return m_textMessages.cbegin(); }
  QList<TextMessage>::const_iterator end() const { return m_textMessages.cend(); }

  bool operator==(const TextMessageSet &other) const = default;

  QString toString() const;

 private:
  QList<TextMessage> m_textMessages;
};

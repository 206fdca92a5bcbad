#pragma once

#include <QList>
#include <QString>

#include "EmailMessage.h"

namespace email_kit_impl {

// One accepted message with the caller's tag; the null item stands for "no message".
struct MailMessageQueueItem {
  MailMessageQueueItem() = default;
  MailMessageQueueItem(const EmailMessage &message, const QString &mailTag)
      : m_isNull(false), m_message(message), m_mailTag(mailTag) {}

  bool operator==(const MailMessageQueueItem &other) const = default;

  bool m_isNull = true;
  EmailMessage m_message;
  QString m_mailTag;
};

// First in, first out; only a message whose transfer broke off goes back to the head.
using MailMessageQueue = QList<MailMessageQueueItem>;

}  // namespace email_kit_impl

#pragma once

#include <QString>

#include "impl/MailMessageQueue.h"

namespace email_kit_impl {

// Keeps the unsent mail of a named session in the file "<session name>.mail.backup" (relative
// to the working directory unless the name is a path) until the next client of that name.
// The file holds one ArgList of messages; mail tags are not kept.
class MailMessageQueueBackupper {
 public:
  // Nothing for an empty queue or an empty session name. Replaces an older file.
  static void backup(const QString &sessionName, const MailMessageQueue &queue);
  // The queue of the file, which is then removed. Every failure is logged and gives an empty
  // queue; a file that cannot be parsed stays.
  static MailMessageQueue restore(const QString &sessionName);

  static QString fileName(const QString &sessionName);
  static QByteArray serialize(const MailMessageQueue &queue);
  // False when the bytes are not a queue's form.
  static bool deserialize(const QByteArray &bytes, MailMessageQueue *queue);
};

}  // namespace email_kit_impl

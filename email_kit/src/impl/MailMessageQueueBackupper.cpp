/*
 * Turns a queue of mails into nested ArgLists and back, and keeps the bytes in a session's file
 * between two clients. Each mail is a list of seven entries found again by position, so the
 * writing and the reading helpers must change together. Reading stops at the first entry that
 * cannot be read and hands over no partial queue. A restored file is deleted before its mails are
 * returned, so that one backup is not sent twice.
 */
#include "impl/MailMessageQueueBackupper.h"

#include <QDebug>
#include <QFile>

#include "ArgList.h"

namespace email_kit_impl {

namespace {

ArgList addressArgs(const EmailAddress &address) {
  ArgList args;
  args.addString(address.address());
  args.addString(address.displayName());
  return args;
}

// Recipients and attachments take one nested list each, so the positions after them stay fixed:
// the subject is entry 3 with one recipient or ten.
ArgList messageArgs(const EmailMessage &message) {
  ArgList recipients;
  for (const EmailAddress &recipient : message.recipients()) {
    recipients.addArgList(addressArgs(recipient));
  }
  ArgList attachments;
  for (const MailAttachment &attachment : message.attachments()) {
    ArgList args;
    args.addString(attachment.mimeType());
    args.addString(attachment.fileName());
    args.addByteArray(attachment.data());
    attachments.addArgList(args);
  }
  ArgList args;
  args.addString(message.sender().address());
  args.addString(message.sender().displayName());
  args.addArgList(recipients);
  args.addString(message.subject());
  args.addString(message.body());
  args.addInt8(qint8(message.bodyType()));
  args.addArgList(attachments);
  return args;
}

bool readAddress(const ArgList &args, EmailAddress *address) {
  QString mailbox;
  QString displayName;
  if (!args.getString(0, &mailbox) || !args.getString(1, &displayName)) {
    return false;
  }
  *address = EmailAddress(mailbox, displayName);
  return true;
}

// Fills the output only after the last attachment has been read; on false the caller's message is
// unchanged. Entries past position 6 are not looked at.
bool readMessage(const ArgList &args, EmailMessage *message) {
  QString senderAddress;
  QString senderName;
  ArgList recipientLists;
  QString subject;
  QString body;
  qint8 bodyType = 0;
  ArgList attachmentLists;
  if (!args.getString(0, &senderAddress) || !args.getString(1, &senderName) ||
      !args.getArgList(2, &recipientLists) || !args.getString(3, &subject) ||
      !args.getString(4, &body) || !args.getInt8(5, &bodyType) ||
      !args.getArgList(6, &attachmentLists)) {
    return false;
  }
  QList<EmailAddress> recipients;
  for (qsizetype i = 0; i < recipientLists.count(); ++i) {
    ArgList recipientArgs;
    EmailAddress recipient;
    if (!recipientLists.getArgList(i, &recipientArgs) || !readAddress(recipientArgs, &recipient)) {
      return false;
    }
    recipients.append(recipient);
  }
  EmailMessage result(EmailAddress(senderAddress, senderName), recipients, subject, body,
                      bodyType);
  for (qsizetype i = 0; i < attachmentLists.count(); ++i) {
    ArgList attachmentArgs;
    QString mimeType;
    QString fileName;
    QByteArray data;
    if (!attachmentLists.getArgList(i, &attachmentArgs) ||
        !attachmentArgs.getString(0, &mimeType) || !attachmentArgs.getString(1, &fileName) ||
        !attachmentArgs.getByteArray(2, &data)) {
      return false;
    }
    result.addAttachment(MailAttachment(data, fileName, mimeType));
  }
  *message = result;
  return true;
}

}  // namespace

QString MailMessageQueueBackupper::fileName(const QString &sessionName) {
  return sessionName + QStringLiteral(".mail.backup");
}

QByteArray MailMessageQueueBackupper::serialize(const MailMessageQueue &queue) {
  ArgList args;
  for (const MailMessageQueueItem &item : queue) {
    args.addArgList(messageArgs(item.m_message));
  }
  return args.toByteArray();
}

// One unreadable mail rejects the whole queue, and the caller's queue is then left as it was.
bool MailMessageQueueBackupper::deserialize(const QByteArray &bytes, MailMessageQueue *queue) {
  ArgList args;
  if (!ArgList::fromByteArray(bytes, &args)) {
    return false;
  }
  MailMessageQueue result;
  for (qsizetype i = 0; i < args.count(); ++i) {
    ArgList messageList;
    EmailMessage message;
    if (!args.getArgList(i, &messageList) || !readMessage(messageList, &message)) {
      return false;
    }
    // The tag is empty because the file has none, so the client reports the end of a restored mail
    // with an empty tag.
    result.append(MailMessageQueueItem(message, QString()));
  }
  *queue = result;
  return true;
}

void MailMessageQueueBackupper::backup(const QString &sessionName, const MailMessageQueue &queue) {
  // Returning before the removal leaves an existing file alone, such as one that restore could not
  // parse.
  if (queue.isEmpty() || sessionName.isEmpty()) {
    return;
  }
  const QString name = fileName(sessionName);
  if (QFile::exists(name) && !QFile::remove(name)) {
    qCritical() << "Failed to remove SMTP backup:" << name;
    return;
  }
  QFile file(name);
  // NewOnly makes open fail if the name exists again after the removal, so no other file is
  // overwritten.
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
    qCritical() << "Failed to create SMTP backup file:" << name;
    return;
  }
  qInfo() << "Backupping" << queue.size() << "messages for session:" << sessionName;
  file.write(serialize(queue));
}

MailMessageQueue MailMessageQueueBackupper::restore(const QString &sessionName) {
  if (sessionName.isEmpty()) {
    return {};
  }
  const QString name = fileName(sessionName);
  if (!QFile::exists(name)) {
    return {};
  }
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly)) {
    qCritical() << "Failed to open SMTP backup file:" << name;
    return {};
  }
  const QByteArray bytes = file.readAll();
  // Closed before the removal below, since Windows does not delete a file that is held open.
  file.close();
  MailMessageQueue queue;
  if (!deserialize(bytes, &queue)) {
    // The bytes are mail content: their size is all the log may show.
    qCritical() << "Failed to parse serialized SMTP backup, size:" << bytes.size();
    return {};
  }
  // If the file stays, its mails are not returned: the next client of the session would find the
  // file and send them again.
  if (!QFile::remove(name)) {
    qCritical() << "Failed to remove SMTP backup:" << name;
    return {};
  }
  qInfo() << "Restored" << queue.size() << "messages from previous session:" << sessionName;
  return queue;
}

}  // namespace email_kit_impl

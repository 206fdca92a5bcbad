/*
 * Holds a mail as an implicitly shared value: copies point at one reference-counted block until
 * addAttachment writes through one of them. The constructor fills everything but the attachments,
 * which are appended afterwards. Comparison and the text form only read the block, so they never
 * cause a copy.
 */
#include "EmailMessage.h"

#include <QStringList>

#include "StringUtil.h"
#include "ToStringBuilder.h"

struct EmailMessageFields {
  bool operator==(const EmailMessageFields &other) const = default;

  bool m_isNull = true;
  EmailAddress m_sender;
  QList<EmailAddress> m_recipients;
  QString m_subject;
  QString m_body;
  qint32 m_bodyType = EmailMessage::PlainText;
  QList<MailAttachment> m_attachments;
};

class EmailMessageData : public QSharedData, public EmailMessageFields {};

namespace {

const QSharedDataPointer<EmailMessageData> &nullEmailMessageData() {
  // Built on first use and held by this static pointer, so its count stays above zero and later
  // null messages need no allocation.
  static const QSharedDataPointer<EmailMessageData> data(new EmailMessageData);
  return data;
}

}  // namespace

EmailMessage::EmailMessage() : d(nullEmailMessageData()) {}

EmailMessage::EmailMessage(const EmailAddress &sender, const QList<EmailAddress> &recipients,
                           const QString &subject, const QString &body, qint32 bodyType)
    : d(new EmailMessageData) {
  d->m_isNull = false;
  d->m_sender = sender;
  d->m_recipients = recipients;
  d->m_subject = subject;
  d->m_body = body;
  d->m_bodyType = bodyType;
}

// Defaulted here, where EmailMessageData is complete, because QSharedDataPointer must be able to
// delete the block.
EmailMessage::EmailMessage(const EmailMessage &other) = default;
EmailMessage &EmailMessage::operator=(const EmailMessage &other) = default;
EmailMessage::~EmailMessage() = default;

bool EmailMessage::isNull() const { return d->m_isNull; }
const EmailAddress &EmailMessage::sender() const { return d->m_sender; }
const QList<EmailAddress> &EmailMessage::recipients() const { return d->m_recipients; }
const QString &EmailMessage::subject() const { return d->m_subject; }
const QString &EmailMessage::body() const { return d->m_body; }
qint32 EmailMessage::bodyType() const { return d->m_bodyType; }
const QList<MailAttachment> &EmailMessage::attachments() const { return d->m_attachments; }

void EmailMessage::addAttachment(const MailAttachment &attachment) {
  // Non-const access to d detaches: if B is a copy of A, appending to B first clones the block,
  // and A keeps its old list. The null flag is left alone, so a default-constructed message stays
  // null whatever is attached.
  d->m_attachments.append(attachment);
}

bool EmailMessage::operator==(const EmailMessage &other) const {
  // A shared block settles it at once; otherwise every field counts, including the order of
  // recipients and attachments.
  return d == other.d || static_cast<const EmailMessageFields &>(*d) == *other.d;
}

QString EmailMessage::toString() const {
  ToStringBuilder builder(
      StringUtil::shortClassNameFromFullMethodName(QStringLiteral("EmailMessage::toString")));
  builder.addBool(QStringLiteral("m_isNull"), d->m_isNull);
  builder.add(QStringLiteral("m_sender"), d->m_sender.toString());
  QStringList recipients;
  for (const EmailAddress &recipient : d->m_recipients) {
    recipients.append(recipient.toString());
  }
  builder.add(QStringLiteral("m_recipients"), recipients.join(QStringLiteral(", ")));
  builder.add(QStringLiteral("m_subject"), d->m_subject);
  // Counts UTF-16 code units, not bytes: a body of "é" shows 1 although it takes two bytes in
  // UTF-8.
  builder.add(QStringLiteral("m_body.size()"), QString::number(d->m_body.size()));
  builder.add(QStringLiteral("m_bodyType"), QString::number(d->m_bodyType));
  builder.add(QStringLiteral("m_attachments.size()"), QString::number(d->m_attachments.size()));
  return builder.toString();
}

#pragma once

#include <QList>
#include <QSharedDataPointer>
#include <QString>
#include <QtGlobal>

#include "EmailAddress.h"
#include "MailAttachment.h"

class EmailMessageData;

// One mail: the sender (MAIL FROM and From), the recipients in order (one RCPT TO each, all in
// one To header), the subject, the body sent unchanged in UTF-8, and attachments.
class EmailMessage {
 public:
  // Every body type other than Html is sent as plain text.
  enum BodyType : qint32 {
    PlainText = 0,
    Html = 1,
  };

  // The null message, which every client refuses.
  EmailMessage();
  EmailMessage(const EmailAddress &sender, const QList<EmailAddress> &recipients,
               const QString &subject, const QString &body, qint32 bodyType);
  EmailMessage(const EmailMessage &other);
  EmailMessage &operator=(const EmailMessage &other);
  ~EmailMessage();

  bool isNull() const;
  const EmailAddress &sender() const;
  const QList<EmailAddress> &recipients() const;
  const QString &subject() const;
  const QString &body() const;
  qint32 bodyType() const;
  const QList<MailAttachment> &attachments() const;

  void addAttachment(const MailAttachment &attachment);

  bool operator==(const EmailMessage &other) const;

  // The body and the attachments only as their sizes.
  QString toString() const;

 private:
  QSharedDataPointer<EmailMessageData> d;
};

#pragma once

#include <QByteArray>
#include <QSharedDataPointer>
#include <QString>

class MailAttachmentData;

// One file attached to a mail. Null when it has no data or no file name; a null attachment
// is skipped when its message is sent.
class MailAttachment {
 public:
  MailAttachment();
  // An empty MIME type becomes "application/octet-stream".
  MailAttachment(const QByteArray &data, const QString &fileName, const QString &mimeType);
  MailAttachment(const MailAttachment &other);
  MailAttachment &operator=(const MailAttachment &other);
  ~MailAttachment();

  bool isNull() const;
  const QString &mimeType() const;
  const QString &fileName() const;
  const QByteArray &data() const;

  bool operator==(const MailAttachment &other) const;

  // The data only as its size.
  QString toString() const;

 private:
  QSharedDataPointer<MailAttachmentData> d;
};

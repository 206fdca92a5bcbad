#pragma once

#include <QByteArray>
#include <QSharedDataPointer>
#include <QString>
#include <QtGlobal>

#include "AttachmentProperties.h"
#include "AttachmentState.h"

class AttachmentData;

// The metadata of a file sent with a text message: one row of the attachment table. The
// file's bytes live in the attachment file store.
class Attachment {
 public:
  // Null, in state UploadFromClientToServerInProgress.
  Attachment();
  // Validates nothing.
  Attachment(qint64 attachmentId, qint64 textMessageId, qint64 roomId,
             AttachmentState attachmentState, const QString &fileName, qint64 fileSize,
             const QByteArray &fileChecksum, const AttachmentProperties &properties,
             qint64 createdUtcMillis, qint64 lastModifiedUtcMillis);
  Attachment(const Attachment &other);
  Attachment(Attachment &&other) noexcept;
  Attachment &operator=(const Attachment &other);
  Attachment &operator=(Attachment &&other) noexcept;
  ~Attachment();

  bool isNull() const;
  qint64 attachmentId() const;
  qint64 textMessageId() const;
  qint64 roomId() const;
  AttachmentState attachmentState() const;
  const QString &fileName() const;
  qint64 fileSize() const;
  const QByteArray &fileChecksum() const;
  const AttachmentProperties &properties() const;
  qint64 createdUtcMillis() const;
  qint64 lastModifiedUtcMillis() const;

  void setLastModifiedUtcMillis(qint64 lastModifiedUtcMillis);

  // Compares the attachment, text message and room ids only.
  bool hasSameIds(const Attachment &other) const;

  bool operator==(const Attachment &other) const;

  QString toString() const;

 private:
  QSharedDataPointer<AttachmentData> d;
};

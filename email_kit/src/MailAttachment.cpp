/*
 * Holds one attached file as an implicitly shared value that is filled only in the constructor.
 * Construction starts from the common null block and leaves it only when both the data and the
 * file name are present, so isNull also tells whether the arguments were usable.
 */
#include "MailAttachment.h"

#include "StringUtil.h"
#include "ToStringBuilder.h"

struct MailAttachmentFields {
  bool operator==(const MailAttachmentFields &other) const = default;

  bool m_isNull = true;
  QString m_mimeType;
  QString m_fileName;
  QByteArray m_data;
};

class MailAttachmentData : public QSharedData, public MailAttachmentFields {};

namespace {

const QSharedDataPointer<MailAttachmentData> &nullMailAttachmentData() {
  static const QSharedDataPointer<MailAttachmentData> data(new MailAttachmentData);
  return data;
}

}  // namespace

MailAttachment::MailAttachment() : d(nullMailAttachmentData()) {}

MailAttachment::MailAttachment(const QByteArray &data, const QString &fileName,
                               const QString &mimeType)
    : d(nullMailAttachmentData()) {
  if (data.isEmpty() || fileName.isEmpty()) {
    // d still points at the common null block, so whatever was given is dropped and the result
    // equals MailAttachment().
    return;
  }
  // This first write detaches: the static pointer holds the block too, so d gets a private copy
  // that the next lines fill. Writing in place would change the null value for all its users.
  d->m_isNull = false;
  d->m_mimeType = mimeType.isEmpty() ? QStringLiteral("application/octet-stream") : mimeType;
  d->m_fileName = fileName;
  d->m_data = data;
}

MailAttachment::MailAttachment(const MailAttachment &other) = default;
MailAttachment &MailAttachment::operator=(const MailAttachment &other) = default;
MailAttachment::~MailAttachment() = default;

bool MailAttachment::isNull() const { return d->m_isNull; }
const QString &MailAttachment::mimeType() const { return d->m_mimeType; }
const QString &MailAttachment::fileName() const { return d->m_fileName; }
const QByteArray &MailAttachment::data() const { return d->m_data; }

bool MailAttachment::operator==(const MailAttachment &other) const {
  return d == other.d || static_cast<const MailAttachmentFields &>(*d) == *other.d;
}

QString MailAttachment::toString() const {
  ToStringBuilder builder(
      StringUtil::shortClassNameFromFullMethodName(QStringLiteral("MailAttachment::toString")));
  builder.addBool(QStringLiteral("m_isNull"), d->m_isNull);
  builder.add(QStringLiteral("m_mimeType"), d->m_mimeType);
  builder.add(QStringLiteral("m_fileName"), d->m_fileName);
  builder.add(QStringLiteral("m_data.size()"), QString::number(d->m_data.size()));
  return builder.toString();
}

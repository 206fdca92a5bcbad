/*
 * Implements a value type whose fields sit in a reference-counted block, so copying an attachment
 * copies one pointer. The getters read through that pointer, the ten-argument constructor fills a
 * fresh block, and the setter first detaches from a block that is shared. Default-constructed
 * attachments start from one static block marked null. Equality tries the block pointers first and
 * then the fields, with hasSameIds as its id part.
 */
#include "Attachment.h"

#include <QSharedData>

#include "StringUtil.h"
#include "ToStringBuilder.h"

// A detach copies this class with its implicit copy constructor, so a new field is carried along
// by itself, but operator== and toString list their fields by hand.
class AttachmentData : public QSharedData {
 public:
  // Cleared by the ten-argument constructor alone; setting the modification time of a null
  // attachment leaves it null.
  bool m_isNull = true;
  qint64 m_attachmentId = 0;
  qint64 m_textMessageId = 0;
  qint64 m_roomId = 0;
  AttachmentState m_attachmentState{AttachmentState::UploadFromClientToServerInProgress};
  QString m_fileName;
  qint64 m_fileSize = 0;
  QByteArray m_fileChecksum;
  AttachmentProperties m_properties;
  qint64 m_createdUtcMillis = 0;
  qint64 m_lastModifiedUtcMillis = 0;
};

namespace {

// Every null attachment shares one data block, so default construction allocates nothing.
const QSharedDataPointer<AttachmentData> &nullAttachmentData() {
  // The static pointer holds a reference of its own, so the count is at least two while an
  // attachment uses this block, and a write through that attachment detaches instead of changing
  // the shared null.
  static const QSharedDataPointer<AttachmentData> data(new AttachmentData);
  return data;
}

}  // namespace

Attachment::Attachment() : d(nullAttachmentData()) {}

Attachment::Attachment(qint64 attachmentId, qint64 textMessageId, qint64 roomId,
                       AttachmentState attachmentState, const QString &fileName, qint64 fileSize,
                       const QByteArray &fileChecksum, const AttachmentProperties &properties,
                       qint64 createdUtcMillis, qint64 lastModifiedUtcMillis)
    : d(new AttachmentData) {
  d->m_isNull = false;
  d->m_attachmentId = attachmentId;
  d->m_textMessageId = textMessageId;
  d->m_roomId = roomId;
  d->m_attachmentState = attachmentState;
  d->m_fileName = fileName;
  d->m_fileSize = fileSize;
  d->m_fileChecksum = fileChecksum;
  d->m_properties = properties;
  d->m_createdUtcMillis = createdUtcMillis;
  d->m_lastModifiedUtcMillis = lastModifiedUtcMillis;
}

// Defaulted here because copying or deleting the block needs the complete AttachmentData, which
// the header only declares. Move construction leaves the source without a block, so assign to it
// before calling a getter on it.
Attachment::Attachment(const Attachment &other) = default;
Attachment::Attachment(Attachment &&other) noexcept = default;
Attachment &Attachment::operator=(const Attachment &other) = default;
Attachment &Attachment::operator=(Attachment &&other) noexcept = default;
Attachment::~Attachment() = default;

bool Attachment::isNull() const { return d->m_isNull; }
qint64 Attachment::attachmentId() const { return d->m_attachmentId; }
qint64 Attachment::textMessageId() const { return d->m_textMessageId; }
qint64 Attachment::roomId() const { return d->m_roomId; }
AttachmentState Attachment::attachmentState() const { return d->m_attachmentState; }
const QString &Attachment::fileName() const { return d->m_fileName; }
qint64 Attachment::fileSize() const { return d->m_fileSize; }
const QByteArray &Attachment::fileChecksum() const { return d->m_fileChecksum; }
const AttachmentProperties &Attachment::properties() const { return d->m_properties; }
qint64 Attachment::createdUtcMillis() const { return d->m_createdUtcMillis; }
qint64 Attachment::lastModifiedUtcMillis() const { return d->m_lastModifiedUtcMillis; }

void Attachment::setLastModifiedUtcMillis(qint64 lastModifiedUtcMillis) {
  // Non-const access through d detaches: if two attachments share a block, setting 500 on one
  // leaves the other's time as it was.
  d->m_lastModifiedUtcMillis = lastModifiedUtcMillis;
}

// The null flag plays no part, so two default-constructed attachments match, with 0 for each id.
bool Attachment::hasSameIds(const Attachment &other) const {
  return d->m_attachmentId == other.d->m_attachmentId &&
         d->m_textMessageId == other.d->m_textMessageId && d->m_roomId == other.d->m_roomId;
}

bool Attachment::operator==(const Attachment &other) const {
  // Copies that still share a block are equal without a field comparison.
  if (d == other.d) {
    return true;
  }
  // The flag counts too: an attachment built from zeros, empty values and the default state
  // differs from Attachment() by m_isNull alone.
  return d->m_isNull == other.d->m_isNull && hasSameIds(other) &&
         d->m_attachmentState == other.d->m_attachmentState &&
         d->m_fileName == other.d->m_fileName && d->m_fileSize == other.d->m_fileSize &&
         d->m_fileChecksum == other.d->m_fileChecksum && d->m_properties == other.d->m_properties &&
         d->m_createdUtcMillis == other.d->m_createdUtcMillis &&
         d->m_lastModifiedUtcMillis == other.d->m_lastModifiedUtcMillis;
}

QString Attachment::toString() const {
  ToStringBuilder builder(
      StringUtil::shortClassNameFromFullMethodName(QStringLiteral("Attachment::toString")));
  builder.addBool(QStringLiteral("m_isNull"), d->m_isNull);
  builder.add(QStringLiteral("m_attachmentId"), QString::number(d->m_attachmentId));
  builder.add(QStringLiteral("m_textMessageId"), QString::number(d->m_textMessageId));
  builder.add(QStringLiteral("m_roomId"), QString::number(d->m_roomId));
  builder.add(QStringLiteral("m_attachmentState.name()"), d->m_attachmentState.name());
  builder.add(QStringLiteral("m_fileName"), d->m_fileName);
  builder.add(QStringLiteral("m_fileSize"), QString::number(d->m_fileSize));
  // The checksum is raw bytes, so it is shown as hex digits: the bytes 0x0A 0xFF appear as 0aff.
  builder.add(QStringLiteral("QString(m_fileChecksum.toHex())"),
              QString::fromLatin1(d->m_fileChecksum.toHex()));
  builder.add(QStringLiteral("m_properties.toString()"), d->m_properties.toString());
  builder.add(QStringLiteral("m_createdUtcMillis"), QString::number(d->m_createdUtcMillis));
  builder.add(QStringLiteral("m_lastModifiedUtcMillis"),
              QString::number(d->m_lastModifiedUtcMillis));
  return builder.toString();
}

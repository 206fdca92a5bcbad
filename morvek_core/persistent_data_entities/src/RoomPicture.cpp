/*
 * Holds a room picture as a value behind a reference-counted data block. The full constructor
 * fills a new block once and the other methods here just read it, so copies can share it and a
 * copy costs a counter change. There is no setter: a picture changes by being assigned another
 * one.
 */
#include "RoomPicture.h"

#include <QSharedData>

#include "StringUtil.h"
#include "ToStringBuilder.h"

class RoomPictureData : public QSharedData {
 public:
  // Stays true in the shared null block. It alone tells a null picture from one built with zeros
  // and empty bytes.
  bool m_isNull = true;
  qint64 m_roomId = 0;
  QByteArray m_imageData;
  RoomPictureProperties m_properties;
  qint64 m_createdUtcMillis = 0;
  qint64 m_lastModifiedUtcMillis = 0;
};

namespace {

// Every null picture shares one data block, so default construction allocates nothing.
const QSharedDataPointer<RoomPictureData> &nullRoomPictureData() {
  static const QSharedDataPointer<RoomPictureData> data(new RoomPictureData);
  return data;
}

}  // namespace

RoomPicture::RoomPicture() : d(nullRoomPictureData()) {}

RoomPicture::RoomPicture(qint64 roomId, const QByteArray &imageData,
                         const RoomPictureProperties &properties, qint64 createdUtcMillis,
                         qint64 lastModifiedUtcMillis)
    : d(new RoomPictureData) {
  // The block is new and has one owner, so these writes cause no detaching copy.
  d->m_isNull = false;
  d->m_roomId = roomId;
  d->m_imageData = imageData;
  d->m_properties = properties;
  d->m_createdUtcMillis = createdUtcMillis;
  d->m_lastModifiedUtcMillis = lastModifiedUtcMillis;
}

// Defaulted here and not in the header, because the shared pointer needs the complete
// RoomPictureData to copy or delete it.
RoomPicture::RoomPicture(const RoomPicture &other) = default;
// The source gives up its block, so it must not be read until it is assigned again.
RoomPicture::RoomPicture(RoomPicture &&other) noexcept = default;
RoomPicture &RoomPicture::operator=(const RoomPicture &other) = default;
RoomPicture &RoomPicture::operator=(RoomPicture &&other) noexcept = default;
RoomPicture::~RoomPicture() = default;

bool RoomPicture::isNull() const { return d->m_isNull; }
qint64 RoomPicture::roomId() const { return d->m_roomId; }
const QByteArray &RoomPicture::imageData() const { return d->m_imageData; }
const RoomPictureProperties &RoomPicture::properties() const { return d->m_properties; }
qint64 RoomPicture::createdUtcMillis() const { return d->m_createdUtcMillis; }
qint64 RoomPicture::lastModifiedUtcMillis() const { return d->m_lastModifiedUtcMillis; }

bool RoomPicture::operator==(const RoomPicture &other) const {
  // Copies share a block, so this answers without comparing the image bytes.
  if (d == other.d) {
    return true;
  }
  // RoomPicture() and a picture built from 0, empty bytes, default properties, 0 and 0 differ here
  // in m_isNull alone.
  return d->m_isNull == other.d->m_isNull && d->m_roomId == other.d->m_roomId &&
         d->m_imageData == other.d->m_imageData && d->m_properties == other.d->m_properties &&
         d->m_createdUtcMillis == other.d->m_createdUtcMillis &&
         d->m_lastModifiedUtcMillis == other.d->m_lastModifiedUtcMillis;
}

QString RoomPicture::toString() const {
  ToStringBuilder builder(
      StringUtil::shortClassNameFromFullMethodName(QStringLiteral("RoomPicture::toString")));
  builder.addBool(QStringLiteral("m_isNull"), d->m_isNull);
  builder.add(QStringLiteral("m_roomId"), QString::number(d->m_roomId));
  builder.add(QStringLiteral("m_imageData.size()"), QString::number(d->m_imageData.size()));
  builder.add(QStringLiteral("m_properties.toString()"), d->m_properties.toString());
  builder.add(QStringLiteral("m_createdUtcMillis"), QString::number(d->m_createdUtcMillis));
  builder.add(QStringLiteral("m_lastModifiedUtcMillis"),
              QString::number(d->m_lastModifiedUtcMillis));
  return builder.toString();
}

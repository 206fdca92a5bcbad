#pragma once

#include <QByteArray>
#include <QSharedDataPointer>
#include <QString>
#include <QtGlobal>

#include "RoomPictureProperties.h"

class RoomPictureData;

// The image of one room, stored whole as the encoded bytes the client sent; at most one per
// room. A copyable value: copies share the image bytes. The default value is the null picture.
class RoomPicture {
 public:
  RoomPicture();
  // Validates and decodes nothing; only this constructor's choice makes a picture not null.
  RoomPicture(qint64 roomId, const QByteArray &imageData, const RoomPictureProperties &properties,
              qint64 createdUtcMillis, qint64 lastModifiedUtcMillis);
  RoomPicture(const RoomPicture &other);
  RoomPicture(RoomPicture &&other) noexcept;
  RoomPicture &operator=(const RoomPicture &other);
  RoomPicture &operator=(RoomPicture &&other) noexcept;
  ~RoomPicture();

  bool isNull() const;
  qint64 roomId() const;
  const QByteArray &imageData() const;
  const RoomPictureProperties &properties() const;
  qint64 createdUtcMillis() const;
  qint64 lastModifiedUtcMillis() const;

  bool operator==(const RoomPicture &other) const;

  // Shows the image only as its byte count.
  QString toString() const;

 private:
  QSharedDataPointer<RoomPictureData> d;
};

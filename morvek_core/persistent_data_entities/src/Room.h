#pragma once

#include <QSharedDataPointer>
#include <QString>
#include <QtGlobal>

#include "RoomProperties.h"
#include "RoomType.h"

class RoomData;

// One row of the room table. A change (new name, new properties) is a new value built with
// the value constructor from the old one's fields.
class Room {
 public:
  Room();
  // Validates nothing; only this constructor's choice makes a room not null.
  Room(qint64 roomId, RoomType roomType, const QString &roomName, const RoomProperties &properties,
       qint64 createdUtcMillis, qint64 lastModifiedUtcMillis);
  Room(const Room &other);
  Room(Room &&other) noexcept;
  Room &operator=(const Room &other);
  Room &operator=(Room &&other) noexcept;
  ~Room();

  bool isNull() const;
  qint64 roomId() const;
  RoomType roomType() const;
  const QString &roomName() const;
  const RoomProperties &properties() const;
  qint64 createdUtcMillis() const;
  qint64 lastModifiedUtcMillis() const;

  bool operator==(const Room &other) const;

  QString toString() const;

 private:
  QSharedDataPointer<RoomData> d;
};

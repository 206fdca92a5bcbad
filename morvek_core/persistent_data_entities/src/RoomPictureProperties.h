#pragma once

#include <QString>

// The property record of a room picture. It has no fields yet; it exists so that the stored
// form can grow.
class RoomPictureProperties {
 public:
  RoomPictureProperties() = default;

  bool operator==(const RoomPictureProperties &other) const = default;

  QString toString() const;
};

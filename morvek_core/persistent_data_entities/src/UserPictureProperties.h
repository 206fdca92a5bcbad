#pragma once

#include <QString>

// The property record of a user picture. It has no fields yet; it exists so that the stored
// form can grow.
class UserPictureProperties {
 public:
  UserPictureProperties() = default;

  bool operator==(const UserPictureProperties &other) const = default;

  QString toString() const;
};

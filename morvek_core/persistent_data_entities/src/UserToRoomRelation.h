#pragma once

#include <QSharedDataPointer>
#include <QString>
#include <QtGlobal>

#include "UserToRoomRelationProperties.h"

class UserToRoomRelationData;

// One row of the relation table: the user is a member of the room, with the member's own
// settings for it. A change is a new value built with the value constructor. The default value
// is the null relation.
class UserToRoomRelation {
 public:
  UserToRoomRelation();
  // Validates nothing; only this constructor's choice makes a relation not null.
  UserToRoomRelation(qint64 userId, qint64 roomId, const UserToRoomRelationProperties &properties);
  UserToRoomRelation(const UserToRoomRelation &other);
  UserToRoomRelation(UserToRoomRelation &&other) noexcept;
  UserToRoomRelation &operator=(const UserToRoomRelation &other);
  UserToRoomRelation &operator=(UserToRoomRelation &&other) noexcept;
  ~UserToRoomRelation();

  bool isNull() const;
  qint64 userId() const;
  qint64 roomId() const;
  const UserToRoomRelationProperties &properties() const;

  bool operator==(const UserToRoomRelation &other) const;

  QString toString() const;

 private:
  QSharedDataPointer<UserToRoomRelationData> d;
};

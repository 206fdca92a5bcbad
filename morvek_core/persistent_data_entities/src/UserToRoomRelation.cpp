/*
 * Implements a membership value on Qt implicit sharing: an object holds a counted pointer to a
 * data block, so a copy only raises a reference count. The value constructor alone writes fields;
 * the later reads go through const access, which never detaches. A moved-from relation has no
 * block left, so none of its accessors may be called until it is assigned again.
 */
#include "UserToRoomRelation.h"

#include <QSharedData>

#include "StringUtil.h"
#include "ToStringBuilder.h"

class UserToRoomRelationData : public QSharedData {
 public:
  bool m_isNull = true;
  qint64 m_userId = 0;
  qint64 m_roomId = 0;
  UserToRoomRelationProperties m_properties;
};

namespace {

// Every null relation shares one data block, so default construction allocates nothing.
const QSharedDataPointer<UserToRoomRelationData> &nullRelationData() {
  static const QSharedDataPointer<UserToRoomRelationData> data(new UserToRoomRelationData);
  return data;
}

}  // namespace

UserToRoomRelation::UserToRoomRelation() : d(nullRelationData()) {}

UserToRoomRelation::UserToRoomRelation(qint64 userId, qint64 roomId,
                                       const UserToRoomRelationProperties &properties)
    : d(new UserToRoomRelationData) {
  // The new block has a single reference, so these writes through the non-const pointer copy
  // nothing.
  d->m_isNull = false;
  d->m_userId = userId;
  d->m_roomId = roomId;
  d->m_properties = properties;
}

// Defaulted here because the header only declares UserToRoomRelationData, and copying or
// destroying the pointer needs the complete type.
UserToRoomRelation::UserToRoomRelation(const UserToRoomRelation &other) = default;
UserToRoomRelation::UserToRoomRelation(UserToRoomRelation &&other) noexcept = default;
UserToRoomRelation &UserToRoomRelation::operator=(const UserToRoomRelation &other) = default;
UserToRoomRelation &UserToRoomRelation::operator=(UserToRoomRelation &&other) noexcept = default;
UserToRoomRelation::~UserToRoomRelation() = default;

bool UserToRoomRelation::isNull() const { return d->m_isNull; }
qint64 UserToRoomRelation::userId() const { return d->m_userId; }
qint64 UserToRoomRelation::roomId() const { return d->m_roomId; }
const UserToRoomRelationProperties &UserToRoomRelation::properties() const {
  return d->m_properties;
}

// One shared block means equal without reading a field. A relation built from 0, 0 and default
// properties differs from the null relation only in m_isNull, which is enough to make them
// unequal.
bool UserToRoomRelation::operator==(const UserToRoomRelation &other) const {
  if (d == other.d) {
    return true;
  }
  return d->m_isNull == other.d->m_isNull && d->m_userId == other.d->m_userId &&
         d->m_roomId == other.d->m_roomId && d->m_properties == other.d->m_properties;
}

QString UserToRoomRelation::toString() const {
  ToStringBuilder builder(
      StringUtil::shortClassNameFromFullMethodName(QStringLiteral("UserToRoomRelation::toString")));
  builder.addBool(QStringLiteral("m_isNull"), d->m_isNull);
  builder.add(QStringLiteral("m_userId"), QString::number(d->m_userId));
  builder.add(QStringLiteral("m_roomId"), QString::number(d->m_roomId));
  builder.add(QStringLiteral("m_properties.toString()"), d->m_properties.toString());
  return builder.toString();
}

/*
 * Implements a description of a user session as a handle to reference-counted data. The full
 * constructor fills a fresh data object, and default-constructed values all point to one null
 * object. Lists and copies of these values therefore share the fields. Nothing here modifies the
 * data after construction, so sharing is not visible to callers.
 */
#include "UserSessionInfo.h"

#include "Ipv4Util.h"
#include "StringUtil.h"
#include "ToStringBuilder.h"

class UserSessionInfoData : public QSharedData {
 public:
  // Tells a null value from one built with an empty hash, time 0, address 0 and an unknown client
  // type, which holds the same fields.
  bool m_isNull = true;
  QByteArray m_userSessionIdHash;
  qint64 m_userSessionCreatedUtcInMillis = 0;
  quint32 m_clientIpV4Address = 0;
  ClientType m_clientType{ClientType::Unknown};
};

namespace {

const QSharedDataPointer<UserSessionInfoData> &nullUserSessionInfoData() {
  // Built on the first default construction and then reused, so filling a list with null values
  // allocates no further data objects.
  static const QSharedDataPointer<UserSessionInfoData> data(new UserSessionInfoData);
  return data;
}

}  // namespace

UserSessionInfo::UserSessionInfo() : d(nullUserSessionInfoData()) {}

UserSessionInfo::UserSessionInfo(const QByteArray &userSessionIdHash,
                                 qint64 userSessionCreatedUtcInMillis, quint32 clientIpV4Address,
                                 ClientType clientType)
    : d(new UserSessionInfoData) {
  // The data was created just above with this object as its only owner, so writing through d does
  // not clone it.
  d->m_isNull = false;
  d->m_userSessionIdHash = userSessionIdHash;
  d->m_userSessionCreatedUtcInMillis = userSessionCreatedUtcInMillis;
  d->m_clientIpV4Address = clientIpV4Address;
  d->m_clientType = clientType;
}

// The copy operations only adjust reference counts, and the destructor deletes the data when its
// last owner goes.
UserSessionInfo::UserSessionInfo(const UserSessionInfo &other) = default;
UserSessionInfo &UserSessionInfo::operator=(const UserSessionInfo &other) = default;
UserSessionInfo::~UserSessionInfo() = default;

bool UserSessionInfo::isNull() const { return d->m_isNull; }
QByteArray UserSessionInfo::userSessionIdHash() const { return d->m_userSessionIdHash; }
qint64 UserSessionInfo::userSessionCreatedUtcInMillis() const {
  return d->m_userSessionCreatedUtcInMillis;
}
quint32 UserSessionInfo::clientIpV4Address() const { return d->m_clientIpV4Address; }
ClientType UserSessionInfo::clientType() const { return d->m_clientType; }

QString UserSessionInfo::toString() const {
  ToStringBuilder builder(
      StringUtil::shortClassNameFromFullMethodName("UserSessionInfo::toString"));
  builder.addBool("m_isNull", d->m_isNull);
  builder.addByteArray("m_userSessionIdHash", d->m_userSessionIdHash);
  builder.add("m_userSessionCreatedUtcInMillis",
              QString::number(d->m_userSessionCreatedUtcInMillis));
  builder.add("m_clientIpV4Address", ipv4ToString(d->m_clientIpV4Address));
  // The client type appears as its number, not as a name.
  builder.add("m_clientType", QString::number(d->m_clientType.toInt()));
  return builder.toString();
}

bool UserSessionInfo::operator==(const UserSessionInfo &other) const {
  // The pointer test answers at once for copies and for two null values. Otherwise every field has
  // to match, so a field added to the data belongs in this chain as well.
  return d == other.d ||
         (d->m_isNull == other.d->m_isNull &&
          d->m_userSessionIdHash == other.d->m_userSessionIdHash &&
          d->m_userSessionCreatedUtcInMillis == other.d->m_userSessionCreatedUtcInMillis &&
          d->m_clientIpV4Address == other.d->m_clientIpV4Address &&
          d->m_clientType == other.d->m_clientType);
}

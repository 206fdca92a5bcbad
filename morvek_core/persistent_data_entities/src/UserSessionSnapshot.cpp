/*
 * Keeps a session's ids, properties and last access time in one implicitly shared record. The
 * default constructor points to a static null record, the four-argument constructor fills a new
 * one, and the accessors read from it without copying it. No method changes a filled record, so
 * copies can go on sharing it.
 */
#include "UserSessionSnapshot.h"

#include <QSharedData>

class UserSessionSnapshotData : public QSharedData {
 public:
  // Tells a null snapshot from a real one whose members merely hold default values, such as user
  // id 0.
  bool m_isNull = true;
  QByteArray m_userSessionId;
  qint64 m_userId = 0;
  UserSessionSnapshotProperties m_properties;
  qint64 m_lastAccessedByClientUtcMillis = 0;
};

namespace {

const QSharedDataPointer<UserSessionSnapshotData> &nullUserSessionSnapshotData() {
  static const QSharedDataPointer<UserSessionSnapshotData> data(new UserSessionSnapshotData);
  return data;
}

}  // namespace

UserSessionSnapshot::UserSessionSnapshot() : d(nullUserSessionSnapshotData()) {}

UserSessionSnapshot::UserSessionSnapshot(const QByteArray &userSessionId, qint64 userId,
                                         const UserSessionSnapshotProperties &properties,
                                         qint64 lastAccessedByClientUtcMillis)
    : d(new UserSessionSnapshotData) {
  // Set whatever the arguments are: an empty session id or user id 0 still gives a non-null
  // snapshot.
  d->m_isNull = false;
  d->m_userSessionId = userSessionId;
  d->m_userId = userId;
  d->m_properties = properties;
  d->m_lastAccessedByClientUtcMillis = lastAccessedByClientUtcMillis;
}

UserSessionSnapshot::UserSessionSnapshot(const UserSessionSnapshot &other) = default;
UserSessionSnapshot::UserSessionSnapshot(UserSessionSnapshot &&other) noexcept = default;
UserSessionSnapshot &UserSessionSnapshot::operator=(const UserSessionSnapshot &other) = default;
UserSessionSnapshot &UserSessionSnapshot::operator=(UserSessionSnapshot &&other) noexcept = default;
UserSessionSnapshot::~UserSessionSnapshot() = default;

bool UserSessionSnapshot::isNull() const { return d->m_isNull; }
const QByteArray &UserSessionSnapshot::userSessionId() const { return d->m_userSessionId; }
qint64 UserSessionSnapshot::userId() const { return d->m_userId; }
const UserSessionSnapshotProperties &UserSessionSnapshot::properties() const {
  return d->m_properties;
}
qint64 UserSessionSnapshot::lastAccessedByClientUtcMillis() const {
  return d->m_lastAccessedByClientUtcMillis;
}

bool UserSessionSnapshot::operator==(const UserSessionSnapshot &other) const {
  // Copies share one record, so the pointer test spares them the member comparison; separately
  // built snapshots are equal when all five members match.
  return d == other.d ||
         (d->m_isNull == other.d->m_isNull && d->m_userSessionId == other.d->m_userSessionId &&
          d->m_userId == other.d->m_userId && d->m_properties == other.d->m_properties &&
          d->m_lastAccessedByClientUtcMillis == other.d->m_lastAccessedByClientUtcMillis);
}

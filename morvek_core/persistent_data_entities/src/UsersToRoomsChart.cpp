/*
 * Holds one user's view of users, rooms and memberships as an implicitly shared value, and reduces
 * it to a digest. The constructor fills the block once and later access is const, so copies go on
 * sharing it. The digest depends on field order, on the sorted order of the containers and on the
 * encoding of the relation properties; altering one of these changes checksums although the data
 * is the same.
 */
#include "UsersToRoomsChart.h"

#include <QCryptographicHash>
#include <QSharedData>

#include "ByteArrayReader.h"
#include "StringUtil.h"
#include "ToStringBuilder.h"

class UsersToRoomsChartData : public QSharedData {
 public:
  bool m_isNull = true;
  qint64 m_targetUserId = 0;
  QMap<qint64, qint64> m_userIdToLastModifiedPairs;
  QMap<qint64, qint64> m_roomIdToLastModifiedPairs;
  UserToRoomRelationSet m_userToRoomRelations;
};

namespace {

// The static keeps its own reference, so the block stays alive when the last null chart is
// destroyed.
const QSharedDataPointer<UsersToRoomsChartData> &nullUsersToRoomsChartData() {
  static const QSharedDataPointer<UsersToRoomsChartData> data(new UsersToRoomsChartData);
  return data;
}

// QMap iterates in ascending key order, so equal maps append equal bytes whatever order they were
// filled in.
void appendPairs(QByteArray &bytes, const QMap<qint64, qint64> &pairs) {
  for (auto it = pairs.cbegin(); it != pairs.cend(); ++it) {
    appendInt64(bytes, it.key());
    appendInt64(bytes, it.value());
  }
}

}  // namespace

UsersToRoomsChart::UsersToRoomsChart() : d(nullUsersToRoomsChartData()) {}

UsersToRoomsChart::UsersToRoomsChart(qint64 targetUserId,
                                     const QMap<qint64, qint64> &userIdToLastModifiedPairs,
                                     const QMap<qint64, qint64> &roomIdToLastModifiedPairs,
                                     const UserToRoomRelationSet &userToRoomRelations)
    : d(new UsersToRoomsChartData) {
  // Without this the chart would still count as null, since a new block starts with the flag set.
  d->m_isNull = false;
  d->m_targetUserId = targetUserId;
  d->m_userIdToLastModifiedPairs = userIdToLastModifiedPairs;
  d->m_roomIdToLastModifiedPairs = roomIdToLastModifiedPairs;
  d->m_userToRoomRelations = userToRoomRelations;
}

// These need the complete UsersToRoomsChartData, which the header only declares.
UsersToRoomsChart::UsersToRoomsChart(const UsersToRoomsChart &other) = default;
UsersToRoomsChart::UsersToRoomsChart(UsersToRoomsChart &&other) noexcept = default;
UsersToRoomsChart &UsersToRoomsChart::operator=(const UsersToRoomsChart &other) = default;
UsersToRoomsChart &UsersToRoomsChart::operator=(UsersToRoomsChart &&other) noexcept = default;
UsersToRoomsChart::~UsersToRoomsChart() = default;

bool UsersToRoomsChart::isNull() const { return d->m_isNull; }
qint64 UsersToRoomsChart::targetUserId() const { return d->m_targetUserId; }
const QMap<qint64, qint64> &UsersToRoomsChart::userIdToLastModifiedPairs() const {
  return d->m_userIdToLastModifiedPairs;
}
const QMap<qint64, qint64> &UsersToRoomsChart::roomIdToLastModifiedPairs() const {
  return d->m_roomIdToLastModifiedPairs;
}
const UserToRoomRelationSet &UsersToRoomsChart::userToRoomRelations() const {
  return d->m_userToRoomRelations;
}

// Serialises the whole content into one buffer and hashes it, returning the 20 raw digest bytes,
// not hex text. Nothing is cached, so each call walks all maps and relations again.
QByteArray UsersToRoomsChart::checksum() const {
  QByteArray bytes;
  // A null chart writes 1 here and a chart built from 0 and empty containers writes 0; the rest of
  // their input is identical.
  appendInt8(bytes, d->m_isNull ? 1 : 0);
  appendInt64(bytes, d->m_targetUserId);
  appendPairs(bytes, d->m_userIdToLastModifiedPairs);
  appendPairs(bytes, d->m_roomIdToLastModifiedPairs);
  for (const UserToRoomRelation &relation : d->m_userToRoomRelations) {
    appendInt64(bytes, relation.userId());
    appendInt64(bytes, relation.roomId());
    // Uses the storage encoding of the properties, so a pinned or muted flag that changes also
    // changes the checksum, even when no last-modified time does.
    bytes.append(relation.properties().toByteArray());
  }
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

QString UsersToRoomsChart::toString() const {
  ToStringBuilder builder(
      StringUtil::shortClassNameFromFullMethodName(QStringLiteral("UsersToRoomsChart::toString")));
  builder.addBool(QStringLiteral("m_isNull"), d->m_isNull);
  builder.add(QStringLiteral("m_targetUserId"), QString::number(d->m_targetUserId));
  builder.add(QStringLiteral("m_userIdToLastModifiedPairs.size()"),
              QString::number(d->m_userIdToLastModifiedPairs.size()));
  builder.add(QStringLiteral("m_roomIdToLastModifiedPairs.size()"),
              QString::number(d->m_roomIdToLastModifiedPairs.size()));
  builder.add(QStringLiteral("m_userToRoomRelations.size()"),
              QString::number(d->m_userToRoomRelations.size()));
  return builder.toString();
}

// Copies that share a block compare equal at once. Otherwise the cheap flag and id come first, and
// the containers are compared only when those match.
bool UsersToRoomsChart::operator==(const UsersToRoomsChart &other) const {
  return d == other.d ||
         (d->m_isNull == other.d->m_isNull && d->m_targetUserId == other.d->m_targetUserId &&
          d->m_userIdToLastModifiedPairs == other.d->m_userIdToLastModifiedPairs &&
          d->m_roomIdToLastModifiedPairs == other.d->m_roomIdToLastModifiedPairs &&
          d->m_userToRoomRelations == other.d->m_userToRoomRelations);
}

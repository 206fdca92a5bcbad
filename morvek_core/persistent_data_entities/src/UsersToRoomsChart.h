#pragma once

#include <QByteArray>
#include <QMap>
#include <QSharedDataPointer>
#include <QString>
#include <QtGlobal>

#include "UserToRoomRelationSet.h"

class UsersToRoomsChartData;

// For one user, the last-modified times of the users and rooms that user can see and the
// memberships between them. Clients compare its checksum to learn whether anything changed.
class UsersToRoomsChart {
 public:
  UsersToRoomsChart();
  UsersToRoomsChart(qint64 targetUserId, const QMap<qint64, qint64> &userIdToLastModifiedPairs,
                    const QMap<qint64, qint64> &roomIdToLastModifiedPairs,
                    const UserToRoomRelationSet &userToRoomRelations);
  UsersToRoomsChart(const UsersToRoomsChart &other);
  UsersToRoomsChart(UsersToRoomsChart &&other) noexcept;
  UsersToRoomsChart &operator=(const UsersToRoomsChart &other);
  UsersToRoomsChart &operator=(UsersToRoomsChart &&other) noexcept;
  ~UsersToRoomsChart();

  bool isNull() const;
  qint64 targetUserId() const;
  const QMap<qint64, qint64> &userIdToLastModifiedPairs() const;
  const QMap<qint64, qint64> &roomIdToLastModifiedPairs() const;
  const UserToRoomRelationSet &userToRoomRelations() const;

  // SHA-1 over the null flag, the target user, both maps and every relation with its
  // properties, so a null chart and an empty one differ.
  QByteArray checksum() const;
  // Prints sizes only.
  QString toString() const;

  bool operator==(const UsersToRoomsChart &other) const;

 private:
  QSharedDataPointer<UsersToRoomsChartData> d;
};

#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>

#include "UserToRoomRelationSet.h"

// Every relation three times: in one sorted set and in hash indexes by user and by room, so the
// rooms of a user and the members of a room cost one hash look-up. The data of the relation
// cache, loaded once in full and kept current on every write. No index key maps to an empty set.
class UserToRoomRelationBundle {
 public:
  explicit UserToRoomRelationBundle(const UserToRoomRelationSet &relations = {});

  // Replaces a relation of the same pair in all three places.
  void insert(const UserToRoomRelation &relation);
  // Nothing happens when the pair is absent.
  void remove(qint64 userId, qint64 roomId);

  // Copies; empty when the user or room has no relation.
  UserToRoomRelationSet relationsByUserId(qint64 userId) const;
  UserToRoomRelationSet relationsByRoomId(qint64 roomId) const;
  // A room listed twice still gives each relation once.
  UserToRoomRelationSet relationsByRoomIds(const QList<qint64> &roomIds) const;

  const UserToRoomRelationSet &all() const { return m_all; }

  QString toString() const;

 private:
  static void removeFromIndex(QHash<qint64, UserToRoomRelationSet> &index, qint64 key,
                              qint64 userId, qint64 roomId);

  UserToRoomRelationSet m_all;
  QHash<qint64, UserToRoomRelationSet> m_relationsByUserId;
  QHash<qint64, UserToRoomRelationSet> m_relationsByRoomId;
};

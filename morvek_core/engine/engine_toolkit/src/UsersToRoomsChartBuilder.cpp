/*
 * Gathers one user's view of the data through the engine's sub-engines. build() reads the target's
 * rooms, calls users(true) for the people, then fetches the memberships of just those rooms.
 * People and memberships come from separate queries, so a listed user need not have a relation in
 * the chart.
 */
#include "UsersToRoomsChartBuilder.h"

#include <QDebug>
#include <QList>
#include <QMap>

#include "Engine.h"
#include "FlatSet.h"
#include "LookUpFailureTexts.h"
#include "Room.h"
#include "RoomEngine.h"
#include "RoomSet.h"
#include "TextMessageEngine.h"
#include "User.h"
#include "UserEngine.h"
#include "UserToRoomRelationEngine.h"
#include "UserToRoomRelationSet.h"

UsersToRoomsChartBuilder::UsersToRoomsChartBuilder(qint64 targetUserId, Engine *engine)
    : m_targetUserId(targetUserId), m_engine(engine) {}

UserSet UsersToRoomsChartBuilder::users(bool restrictToTargetUser) const {
  const User target = m_engine->userEngine()->userByUserId(m_targetUserId);
  // An unknown target counts as a non-admin, so with restriction on it takes the branch limited to
  // its rooms instead of getting everyone.
  const bool isAdmin = !target.isNull() && target.isAdmin();
  UserSet users;
  if (restrictToTargetUser && !isAdmin) {
    const FlatSet<qint64> roomIds =
        m_engine->userToRoomRelationEngine()->roomIdsByUserId(m_targetUserId);
    QList<qint64> userIds;
    for (const qint64 roomId : roomIds) {
      userIds.append(m_engine->userToRoomRelationEngine()->userIdsByRoomId(roomId).list());
    }
    // Senders may repeat the members: members 1, 2 and senders 1, 3 give 1, 2, 1, 3, which FlatSet
    // reduces to 1, 2, 3.
    for (const qint64 roomId : roomIds) {
      userIds.append(m_engine->textMessageEngine()->senderUserIdsByRoomId(roomId).list());
    }
    // One sorted, duplicate-free list, so the users are looked up once.
    users = m_engine->userEngine()->usersByUserIds(FlatSet<qint64>(userIds).list());
  } else {
    users = m_engine->userEngine()->allUsers();
  }
  const User targetAgain = m_engine->userEngine()->userByUserId(m_targetUserId);
  if (targetAgain.isNull()) {
    qCritical() << userNotFoundText(m_targetUserId);
    return users;
  }
  // Needed for a target in no room, whom neither loop above can find.
  users.insert(targetAgain);
  return users;
}

UsersToRoomsChart UsersToRoomsChartBuilder::build() const {
  const RoomSet rooms = m_engine->roomEngine()->roomsByUserId(m_targetUserId);
  const UserSet users = this->users(true);
  QMap<qint64, qint64> userIdToLastModified;
  for (const User &user : users) {
    userIdToLastModified.insert(user.userId(), user.lastModifiedUtcMillis());
  }
  QMap<qint64, qint64> roomIdToLastModified;
  for (const Room &room : rooms) {
    roomIdToLastModified.insert(room.roomId(), room.lastModifiedUtcMillis());
  }
  // Asked by room, not by user, so the other members' rows come too.
  const UserToRoomRelationSet relations =
      m_engine->userToRoomRelationEngine()->userToRoomRelationsByRoomIds(
          FlatSet<qint64>(roomIdToLastModified));
  return UsersToRoomsChart(m_targetUserId, userIdToLastModified, roomIdToLastModified, relations);
}

#pragma once

#include <QtGlobal>

#include "UserSet.h"
#include "UsersToRoomsChart.h"

class Engine;

// Builds, for one user, the chart with which a client synchronises its lists of users, rooms
// and memberships. Built on the stack per request from the engine's cached look-ups; keeps
// nothing. `engine` must outlive the builder.
class UsersToRoomsChartBuilder {
 public:
  UsersToRoomsChartBuilder(qint64 targetUserId, Engine *engine);

  // The users the target user can see: restricted to a non-admin, the members of the target's
  // rooms and everybody who wrote in them (former members too); otherwise every user. The
  // target is always among them when it exists; a missing target is logged at Critical.
  UserSet users(bool restrictToTargetUser) const;
  // The target's rooms, the users it can see (an admin all of them) and the memberships of
  // those rooms.
  UsersToRoomsChart build() const;

 private:
  const qint64 m_targetUserId;
  Engine *const m_engine;
};

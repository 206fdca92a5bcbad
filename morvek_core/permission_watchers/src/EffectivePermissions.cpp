/*
 * Works out what a user may do, globally or in one room, as a set of flags. Both calculations
 * first settle the cases that need no layers, such as a user who is missing or not Active, and
 * admins. The rest start from the server's basic permissions, add more specific layers where they
 * apply, turn whatever is still Inherited into Denied and then apply the dependencies between
 * flags. Data is read through the engine at each call, and nothing is kept between calls.
 */
#include "EffectivePermissions.h"

#include <initializer_list>

#include "Engine.h"
#include "GlobalPermissionsLayers.h"
#include "Room.h"
#include "RoomEngine.h"
#include "RoomPermissionsLayers.h"
#include "ServerPropertyEngine.h"
#include "User.h"
#include "UserEngine.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"

namespace {

// Denies each dependent when the flag is exactly Denied; an Inherited flag has no effect, so
// callers must replace Inherited first. It only takes rights away: a Granted flag leaves the
// dependents as they are.
void denyWhenDenied(RoomPermissions *permissions, PermissionState RoomPermissions::*flag,
                    std::initializer_list<PermissionState RoomPermissions::*> dependents) {
  if (permissions->*flag != PermissionState::Denied) {
    return;
  }
  for (PermissionState RoomPermissions::*dependent : dependents) {
    permissions->*dependent = PermissionState::Denied;
  }
}

}  // namespace

GlobalPermissions effectiveGlobalPermissions(qint64 userId, Engine *engine) {
  const User user = engine->userEngine()->userByUserId(userId);
  if (user.isNull() || user.status() != UserStatus::Active) {
    return GlobalPermissions::allDenied();
  }
  if (user.isAdmin()) {
    return GlobalPermissions::allGranted();
  }
  GlobalPermissionsLayers layers;
  layers.add(engine->serverPropertyEngine()->basicGlobalPermissions());
  layers.add(user.properties().m_personalGlobalPermissions);
  GlobalPermissions permissions = layers.resolve();
  // Runs before the password rule, so that an Inherited password flag also takes the token flag
  // with it.
  for (PermissionState GlobalPermissions::*flag : GlobalPermissions::kFlags) {
    if (permissions.*flag == PermissionState::Inherited) {
      permissions.*flag = PermissionState::Denied;
    }
  }
  if (permissions.m_canChangePassword == PermissionState::Denied) {
    permissions.m_canRenewWebApiAccessToken = PermissionState::Denied;
  }
  return permissions;
}

RoomPermissions effectiveRoomPermissions(qint64 userId, qint64 roomId, Engine *engine) {
  const User user = engine->userEngine()->userByUserId(userId);
  if (user.isNull() || user.status() != UserStatus::Active) {
    return RoomPermissions::allDenied();
  }
  const Room room = engine->roomEngine()->roomByRoomId(roomId);
  if (room.isNull()) {
    return RoomPermissions::allDenied();
  }
  // Before the admin test: an admin who is no member of the room may do nothing in it.
  const UserToRoomRelation relation =
      engine->userToRoomRelationEngine()->userToRoomRelationByUserIdAndRoomId(userId, roomId);
  if (relation.isNull()) {
    return RoomPermissions::allDenied();
  }
  if (user.isAdmin()) {
    return RoomPermissions::allGranted();
  }
  // Private rooms use the server's basic private permissions alone; the room's specific and the
  // member's personal permissions are not consulted.
  if (room.roomType() == RoomType::Private) {
    return applyRoomPermissionRules(engine->serverPropertyEngine()->basicPrivateRoomPermissions());
  }
  RoomPermissionsLayers layers;
  layers.add(engine->serverPropertyEngine()->basicPublicRoomPermissions(), false);
  // A moderator gets the basic public room permissions alone.
  if (!relation.properties().isModerator()) {
    layers.add(room.properties().specificRoomPermissions(), true);
    layers.add(relation.properties().personalRoomPermissions(), false);
  }
  return applyRoomPermissionRules(layers.resolve());
}

RoomPermissions applyRoomPermissionRules(const RoomPermissions &permissions) {
  RoomPermissions result = permissions;
  // Must come before the dependency rules: with sending Inherited and editing Granted, sending
  // becomes Denied here and the first rule then denies editing as well. In the other order editing
  // would stay Granted.
  for (PermissionState RoomPermissions::*flag : RoomPermissions::kFlags) {
    if (result.*flag == PermissionState::Inherited) {
      result.*flag = PermissionState::Denied;
    }
  }
  using P = RoomPermissions;
  denyWhenDenied(&result, &P::m_canSendTextMessagesInMainThread,
                 {&P::m_canEditOrDeleteOwnTextMessagesInMainThread,
                  &P::m_canAttachOrDeleteFilesInOwnTextMessagesInMainThread,
                  &P::m_canSendFilesIntoRoomInMainThread, &P::m_canCreateIssues,
                  &P::m_canCreateMeetings});
  // Needed for sending Granted, editing Denied and attaching Granted: the rule above does nothing,
  // and attaching is denied here.
  denyWhenDenied(&result, &P::m_canEditOrDeleteOwnTextMessagesInMainThread,
                 {&P::m_canAttachOrDeleteFilesInOwnTextMessagesInMainThread});
  denyWhenDenied(&result, &P::m_canSendTextMessagesInDiscussion,
                 {&P::m_canEditOrDeleteOwnTextMessagesInDiscussion,
                  &P::m_canAttachOrDeleteFilesInOwnTextMessagesInDiscussion,
                  &P::m_canSendFilesIntoRoomInDiscussion});
  denyWhenDenied(&result, &P::m_canEditOrDeleteOwnTextMessagesInDiscussion,
                 {&P::m_canAttachOrDeleteFilesInOwnTextMessagesInDiscussion});
  denyWhenDenied(&result, &P::m_canUseIntercom,
                 {&P::m_canIntercomListen, &P::m_canIntercomTalk, &P::m_canIntercomWatchVideo,
                  &P::m_canIntercomStreamVideo, &P::m_canRecordMeetings});
  return result;
}

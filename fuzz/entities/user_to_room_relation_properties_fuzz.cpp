// A member's stored settings for one room.
#include "FuzzSupport.h"
#include "UserToRoomRelationProperties.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  requireStableStoredForm<UserToRoomRelationProperties>(fuzzBytes(data, size));
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  UserToRoomRelationProperties set;
  set.setIsModerator(true);
  set.setIsPinned(true);
  set.setIsNotificationsMuted(true);
  RoomPermissions personal;
  personal.m_canShareScreen = PermissionState::Denied;
  personal.m_canSendNudge = PermissionState::Granted;
  set.setPersonalRoomPermissions(personal);
  return {QByteArray(), UserToRoomRelationProperties().toByteArray(), set.toByteArray()};
}

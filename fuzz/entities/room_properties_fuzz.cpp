// A room's stored properties.
#include "FuzzSupport.h"
#include "RoomProperties.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  requireStableStoredForm<RoomProperties>(fuzzBytes(data, size));
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  RoomProperties set;
  set.setAutoAddNewUsersToThisRoom(true);
  set.setCanUserSelfAddToThisRoom(true);
  set.setCanUserSelfRemoveFromThisRoom(false);
  RoomPermissions specific;
  specific.m_canCreateIssues = PermissionState::Denied;
  set.setSpecificRoomPermissions(specific);
  return {QByteArray(), RoomProperties().toByteArray(), set.toByteArray()};
}

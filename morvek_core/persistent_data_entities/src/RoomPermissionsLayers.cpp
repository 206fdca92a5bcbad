/*
 * Keeps layers in call order and, for each flag in kFlags, replays them through
 * PermissionStateLayers and combines the states that come out.
 */
#include "RoomPermissionsLayers.h"

#include "impl/PermissionStateLayers.h"

void RoomPermissionsLayers::add(const RoomPermissions &layer, bool isRestricting) {
  m_layers.append({layer, isRestricting});
}

RoomPermissions RoomPermissionsLayers::resolve() const {
  RoomPermissions result;
  for (PermissionState RoomPermissions::*flag : RoomPermissions::kFlags) {
    // A fresh stack per flag keeps one flag's states out of the next.
    PermissionStateLayers stack;
    for (const Layer &layer : m_layers) {
      stack.push(layer.permissions.*flag, layer.isRestricting);
    }
    result.*flag = PermissionState::combine(stack.states());
  }
  return result;
}

/*
 * Resolves every right separately over all layers, so one result can take different rights from
 * different layers.
 */
#include "GlobalPermissionsLayers.h"

#include "impl/PermissionStateLayers.h"

void GlobalPermissionsLayers::add(const GlobalPermissions &layer) { m_layers.append(layer); }

GlobalPermissions GlobalPermissionsLayers::resolve() const {
  GlobalPermissions result;
  for (PermissionState GlobalPermissions::*flag : GlobalPermissions::kFlags) {
    // A fresh stack per flag, filled bottom first: Granted, Inherited, Denied resolves to Denied,
    // and Granted, Inherited to Granted.
    PermissionStateLayers stack;
    for (const GlobalPermissions &layer : m_layers) {
      stack.push(layer.*flag, false);
    }
    result.*flag = PermissionState::combine(stack.states());
  }
  return result;
}

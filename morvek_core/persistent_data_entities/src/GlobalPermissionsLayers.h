#pragma once

#include <QList>

#include "GlobalPermissions.h"

// Global permission sets laid over each other, bottom first (the server's basic permissions,
// then a user's personal ones). A short-lived value of one computation.
class GlobalPermissionsLayers {
 public:
  void add(const GlobalPermissions &layer);
  // Per member the last layer that is not Inherited decides; Inherited where none does.
  GlobalPermissions resolve() const;

 private:
  QList<GlobalPermissions> m_layers;
};

#pragma once

#include <QList>

#include "PermissionState.h"

// The working stack of one flag while layers are resolved. A restricting layer may deny or
// inherit but never grant, and the layer right above it cannot grant what the layers below the
// restricting one together deny.
class PermissionStateLayers {
 public:
  // Appends the entry, replacing a state the stack does not allow there by Inherited (or by
  // Denied when Inherited is not allowed either).
  void push(PermissionState state, bool isRestricting);
  // The states the newest entry may keep; needs at least two entries.
  QList<PermissionState> allowedStates() const;
  QList<PermissionState> states() const;

 private:
  struct Entry {
    PermissionState state;
    bool isRestricting;
  };
  QList<Entry> m_entries;
};

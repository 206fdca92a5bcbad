#pragma once

#include <QList>

#include "RoomPermissions.h"

// Room permission sets laid over each other, bottom first, resolved flag by flag. A short-lived
// value of one computation.
class RoomPermissionsLayers {
 public:
  // A restricting layer may deny or inherit but never grant; the layer right above it cannot
  // grant what the layers below it together deny.
  void add(const RoomPermissions &layer, bool isRestricting);
  // Per flag the last layer that is not Inherited decides (after the restrictions above);
  // Inherited where no layer decides, and everywhere when there are no layers.
  RoomPermissions resolve() const;

 private:
  struct Layer {
    RoomPermissions permissions;
    bool isRestricting;
  };
  QList<Layer> m_layers;
};

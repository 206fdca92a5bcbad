#pragma once

#include <QMetaType>
#include <QString>

#include "ConfigSections.h"

class Profile;

// What the profile signals carry. The store keeps no profiles yet, so nothing raises them.
struct ProfileNameChangedEvent {
  Profile *profile = nullptr;
  QString previousProfileName;
};

struct ProfileUpdatedEvent {
  Profile *profile = nullptr;
  ConfigSections previousConfigSections;
};

Q_DECLARE_METATYPE(ProfileNameChangedEvent)
Q_DECLARE_METATYPE(ProfileUpdatedEvent)

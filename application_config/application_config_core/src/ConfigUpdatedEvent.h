#pragma once

#include <QMetaType>
#include <memory>

#include "ConfigSections.h"

class ApplicationConfig;

// What ApplicationConfig::configUpdated carries: the sections in force before one change, and
// the store, whose sections a listener reads as they are when it reads them. Copies share the
// previous sections, which nobody changes.
class ConfigUpdatedEvent {
 public:
  ConfigUpdatedEvent();
  ConfigUpdatedEvent(ApplicationConfig *store, const ConfigSections &previousConfigSections);

  // Not owned; null in a default event.
  ApplicationConfig *store() const { return m_store; }
  const ConfigSections &previousConfigSections() const { return *m_previousConfigSections; }
  // The store's common sections now; empty without a store.
  ConfigSections currentConfigSections() const;

 private:
  ApplicationConfig *m_store = nullptr;
  std::shared_ptr<const ConfigSections> m_previousConfigSections;
};

Q_DECLARE_METATYPE(ConfigUpdatedEvent)

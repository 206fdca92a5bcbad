/*
 * Holds one read-only copy of the earlier sections, while the current ones are fetched from the
 * store at each call.
 */
#include "ConfigUpdatedEvent.h"

#include "ApplicationConfig.h"

// Even a default event gets a list, because previousConfigSections() dereferences the pointer
// unchecked.
ConfigUpdatedEvent::ConfigUpdatedEvent()
    : m_previousConfigSections(std::make_shared<const ConfigSections>()) {}

ConfigUpdatedEvent::ConfigUpdatedEvent(ApplicationConfig *store,
                                       const ConfigSections &previousConfigSections)
    : m_store(store),
      m_previousConfigSections(std::make_shared<const ConfigSections>(previousConfigSections)) {}

ConfigSections ConfigUpdatedEvent::currentConfigSections() const {
  return m_store != nullptr ? m_store->commonConfigSections() : ConfigSections();
}

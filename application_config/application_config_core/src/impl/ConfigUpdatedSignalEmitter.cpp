/*
 * Keeps its own copy of the earlier sections and emits from a zero-delay timer, so the commit has
 * returned before listeners run.
 */
#include "impl/ConfigUpdatedSignalEmitter.h"

#include <QTimer>

namespace application_config_core_impl {

ConfigUpdatedSignalEmitter::ConfigUpdatedSignalEmitter(ApplicationConfig *store,
                                                       const ConfigSections &previousConfigSections)
    : QObject(store), m_store(store), m_previousConfigSections(previousConfigSections) {
  // With this object as context, the call is cancelled if the emitter is destroyed first.
  QTimer::singleShot(0, this, &ConfigUpdatedSignalEmitter::emitConfigUpdated);
}

void ConfigUpdatedSignalEmitter::emitConfigUpdated() {
  if (m_store != nullptr) {
    // Sections of classes registered after the change count as they are now.
    const ConfigSections previous =
        ConfigSections::merge(m_previousConfigSections, m_store->commonConfigSections());
    emit m_store->configUpdated(ConfigUpdatedEvent(m_store, previous));
  }
  // Deferred, because the object is still executing its own method.
  deleteLater();
}

}  // namespace application_config_core_impl

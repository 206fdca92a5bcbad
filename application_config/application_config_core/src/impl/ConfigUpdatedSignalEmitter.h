#pragma once

#include <QObject>
#include <QPointer>

#include "ApplicationConfig.h"
#include "ConfigSections.h"

namespace application_config_core_impl {

// Announces one change of the store on the next turn of the event loop, then deletes itself.
// A child of the store, so an announcement still pending when the store goes is dropped.
class ConfigUpdatedSignalEmitter : public QObject {
  Q_OBJECT

 public:
  ConfigUpdatedSignalEmitter(ApplicationConfig *store, const ConfigSections &previousConfigSections);

 private:
  void emitConfigUpdated();

  QPointer<ApplicationConfig> m_store;
  ConfigSections m_previousConfigSections;
};

}  // namespace application_config_core_impl

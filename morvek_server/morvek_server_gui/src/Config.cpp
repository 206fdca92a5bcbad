/*
 * Shares one settings store that lives as long as the application object: the QPointer turns null
 * when that object deletes its child, so a later application object gets a new store, not a
 * dangling pointer.
 */
#include "Config.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>

#include "GeneralConfig.h"
#include "ServerLaunchConfig.h"

Config::Config(QObject *parent) : ApplicationConfig(parent) {}

Config::~Config() = default;

Config *Config::global() {
  static QPointer<Config> instance;
  if (instance == nullptr) {
    QCoreApplication *application = QCoreApplication::instance();
    if (application == nullptr) {
      qCritical() << "QCoreApplication has no instance";
      return nullptr;
    }
    instance = new Config(application);
    instance->registerCommonConfigSections(ConfigSections({new GeneralConfig, new ServerLaunchConfig}));
  }
  return instance;
}

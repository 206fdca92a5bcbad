#pragma once

#include "ApplicationConfig.h"

// The control program's settings store with its general and server launch sections.
class Config : public ApplicationConfig {
  Q_OBJECT

 public:
  explicit Config(QObject *parent);
  ~Config() override;

  // Created on first use as a child of the application object, its sections registered with
  // stored values over the defaults; null, and logged, without an application object.
  static Config *global();
};

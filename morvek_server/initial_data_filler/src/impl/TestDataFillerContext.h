#pragma once

#include <QObject>
#include <QString>

#include "TestDataFillerConfig.h"

class MorvekServer;

namespace initial_data_filler_impl {

// What every test-data stage shares: the server, whose engine is their only way to change
// data, and the configuration. A child of the server, so that no stage outlives the server it
// writes through; the stages and their chain are its children.
class TestDataFillerContext : public QObject {
  Q_OBJECT

 public:
  // Ends the process (exit code 1) when the path names no regular file or its configuration
  // cannot be read.
  TestDataFillerContext(const QString &configPath, MorvekServer *server);

  MorvekServer *server() const { return m_server; }
  const TestDataFillerConfig &config() const { return m_config; }

 private:
  MorvekServer *m_server;
  TestDataFillerConfig m_config;
};

}  // namespace initial_data_filler_impl

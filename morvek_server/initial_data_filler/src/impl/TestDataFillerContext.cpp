/*
 * Sets up the state shared by the test-data stages, resolving the configuration path before the
 * configuration is parsed.
 */
#include "impl/TestDataFillerContext.h"

#include <QDebug>
#include <QFileInfo>

#include "FatalExit.h"
#include "MorvekServer.h"

namespace initial_data_filler_impl {

namespace {

// Runs inside the constructor's initializer list, so a bad path is reported here and never reaches
// the configuration parser.
QString existingConfigFilePath(const QString &configPath) {
  const QFileInfo file(configPath);
  if (!file.isFile()) {
    qCritical() << "Test data filler config not found:" << configPath;
    fatalExit(1);
  }
  return file.absoluteFilePath();
}

}  // namespace

TestDataFillerContext::TestDataFillerContext(const QString &configPath, MorvekServer *server)
    : QObject(server),
      m_server(server),
      m_config(TestDataFillerConfig::fromJsonConfigFile(existingConfigFilePath(configPath))) {}

}  // namespace initial_data_filler_impl

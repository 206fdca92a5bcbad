#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

#include "DataLayerException.h"
#include "ExpectDataLayerException.h"

namespace sqlite_kit_test {

// A fresh directory per test; the database files live and die with it.
class TempDirTest : public testing::Test {
 protected:
  QString path(const QString &fileName) const { return m_dir.filePath(fileName); }
  QString databasePath() const { return path(QStringLiteral("test.db")); }

  QTemporaryDir m_dir;
};

}  // namespace sqlite_kit_test

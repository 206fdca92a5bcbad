#pragma once

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>
#include <functional>

#include "DataLayerException.h"

namespace sqlite_kit_test {

// A fresh directory per test; the database files live and die with it.
class TempDirTest : public testing::Test {
 protected:
  QString path(const QString &fileName) const { return m_dir.filePath(fileName); }
  QString databasePath() const { return path(QStringLiteral("test.db")); }

  QTemporaryDir m_dir;
};

// Runs `action` and checks that it throws DataLayerException whose location is
// "<location>:<line>" and whose message is exactly `message`.
inline void expectDataLayerException(const std::function<void()> &action, const QString &location,
                                     const QString &message) {
  try {
    action();
    ADD_FAILURE() << "no DataLayerException thrown; expected: " << message.toStdString();
  } catch (const DataLayerException &exception) {
    EXPECT_EQ(QString::fromUtf8(exception.what()), message);
    const QRegularExpression form(
        QStringLiteral("^%1:[0-9]+$").arg(QRegularExpression::escape(location)));
    EXPECT_TRUE(form.match(exception.location()).hasMatch())
        << exception.location().toStdString();
  }
}

}  // namespace sqlite_kit_test

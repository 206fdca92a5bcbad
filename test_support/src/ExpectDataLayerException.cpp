/*
 * Checks the exception an action throws and reports each mismatch as a non-fatal failure, so the
 * calling test goes on; other exception types pass through.
 */
#include "ExpectDataLayerException.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "DataLayerException.h"

namespace test_support {

void expectDataLayerException(const std::function<void()> &action, const QString &location,
                              const QString &message) {
  try {
    action();
    ADD_FAILURE() << "no DataLayerException thrown; expected: " << message.toStdString();
  } catch (const DataLayerException &exception) {
    EXPECT_EQ(QString::fromUtf8(exception.what()), message);
    // Escaped, so that dots or parentheses in the location match only themselves.
    const QRegularExpression form(
        QStringLiteral("^%1:[0-9]+$").arg(QRegularExpression::escape(location)));
    EXPECT_TRUE(form.match(exception.location()).hasMatch())
        << exception.location().toStdString();
  }
}

}  // namespace test_support

#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <memory>

#include "ArgList.h"
#include "LogCapture.h"
#include "core/MessageBodies.h"
#include "core/MessageRoundTripChecks.h"

// A body that does not read gives the null message after the one line "Wrong args:" with the
// list's text.
template <typename C>
void expectWrongArgs(const ArgList &args) {
  SCOPED_TRACE(args.toString().toStdString());
  test_support::LogCapture capture;
  const C read = C::fromArgs(args);
  EXPECT_TRUE(read.isNull());
  EXPECT_EQ(read, C());
  EXPECT_EQ(capture.texts(QtCriticalMsg),
            QStringList{QStringLiteral("Wrong args: \"%1\"").arg(args.toString())});
  EXPECT_EQ(capture.texts().size(), 1);
}

#pragma once

#include <QFont>
#include <QFontMetrics>
#include <functional>
#include <gtest/gtest.h>

#include "FontUtil.h"
#include "LogCapture.h"

// Checks shared by the 96-dpi and the 144-dpi programs; `measure` is what the step follows there.
namespace font_step_cases {

inline QFont pointFont(double size) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(size);
  return font;
}

inline void expectZeroStepChangesNothing() {
  QFont font = pointFont(9);
  test_support::LogCapture log;
  FontUtil::stepFontSize(0, &font, nullptr);
  EXPECT_EQ(font, pointFont(9));
  EXPECT_TRUE(log.isEmpty());
}

// One step up ends at the first half-point size whose measure differs from the start's.
inline void expectOneStepUp(const std::function<int(const QFont &)> &measure) {
  QFont font = pointFont(9);
  FontUtil::stepFontSize(+1, &font, nullptr);
  const double reached = font.pointSizeF();
  ASSERT_GT(reached, 9.0);
  EXPECT_NE(measure(font), measure(pointFont(9)));
  for (double size = 9.5; size < reached; size += 0.5) {
    SCOPED_TRACE(size);
    EXPECT_EQ(measure(pointFont(size)), measure(pointFont(9)));
  }
}

inline void expectManyStepsDownStopAtOnePoint() {
  QFont font = pointFont(9);
  test_support::LogCapture log;
  FontUtil::stepFontSize(-20, &font, nullptr);
  EXPECT_DOUBLE_EQ(font.pointSizeF(), 1.0);
  EXPECT_TRUE(log.isEmpty()) << log.texts().join('\n').toStdString();
}

}  // namespace font_step_cases

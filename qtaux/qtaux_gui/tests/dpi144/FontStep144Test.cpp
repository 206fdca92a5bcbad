#include "FontStepCases.h"

namespace {

// From 144 dpi on, a step follows the line height.
TEST(FontStep144, StepsFollowTheLineHeight) {
  font_step_cases::expectZeroStepChangesNothing();
  font_step_cases::expectOneStepUp([](const QFont &font) { return QFontMetrics(font).height(); });
  font_step_cases::expectManyStepsDownStopAtOnePoint();
}

}  // namespace

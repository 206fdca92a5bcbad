/*
 * Runs the metric table and the check box layout check for 96 dpi.
 */
#include <gtest/gtest.h>

#include "CheckBoxLayout.h"
#include "StyleMetricTable.h"

namespace {

TEST(MStyleAt96Dpi, MetricsAndRectangles) { style_metric_table::expectTable(96); }

TEST(MStyleAt96Dpi, CheckBoxIndicatorIs14PixelsAndTheLabelStartsAt18) { expectCheckBoxLayout(14, 18); }

}  // namespace

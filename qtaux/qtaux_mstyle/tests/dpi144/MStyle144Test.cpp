/*
 * Runs the shared style checks with their 144-dpi figures; the metric table rejects any other DPI.
 */
#include <gtest/gtest.h>

#include "CheckBoxLayout.h"
#include "StyleMetricTable.h"

namespace {

TEST(MStyleAt144Dpi, MetricsAndRectangles) { style_metric_table::expectTable(144); }

TEST(MStyleAt144Dpi, CheckBoxIndicatorIs21PixelsAndTheLabelStartsAt27) { expectCheckBoxLayout(21, 27); }

}  // namespace

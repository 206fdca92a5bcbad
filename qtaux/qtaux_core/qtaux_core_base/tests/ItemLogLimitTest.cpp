#include <gtest/gtest.h>

#include <QDebug>

#include "ItemLogLimit.h"
#include "LogCapture.h"

namespace {

void logItems(int count) {
  for (int i = 0; i < count; ++i) {
    if (ItemLogLimit::admits()) {
      qCritical().noquote() << "item" << i;
    }
  }
}

TEST(ItemLogLimitTest, AHundredLinesPassThenOneLineCountsTheRest) {
  test_support::LogCapture log;
  {
    const ItemLogLimit limit;
    logItems(5000);
    EXPECT_EQ(log.texts().size(), ItemLogLimit::kMaxItemLines);
    EXPECT_EQ(log.texts().last(), "item 99");
  }
  EXPECT_EQ(log.texts().size(), ItemLogLimit::kMaxItemLines + 1);
  EXPECT_EQ(log.texts(QtWarningMsg),
            QStringList{"4900 more per-item lines of this request were left out"});

  // Without a limit, and within one that was never exceeded, every line passes and none is added.
  log.clear();
  logItems(150);
  {
    const ItemLogLimit limit;
    logItems(100);
  }
  EXPECT_EQ(log.texts().size(), 250);
}

}  // namespace

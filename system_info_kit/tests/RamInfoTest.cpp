#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "RamInfo.h"

namespace {

TEST(RamInfoTest, TotalIsMemTotalOfProcMeminfo) {
  QFile meminfo("/proc/meminfo");
  ASSERT_TRUE(meminfo.open(QIODevice::ReadOnly));
  const QRegularExpressionMatch match =
      QRegularExpression("^MemTotal:\\s+(\\d+) kB$", QRegularExpression::MultilineOption)
          .match(QString::fromLatin1(meminfo.readAll()));
  ASSERT_TRUE(match.hasMatch());
  const quint64 memTotal = match.captured(1).toULongLong() * 1024;

  const RamInfo info = fetchRamInfo();
  ASSERT_FALSE(info.m_isNull);
  EXPECT_EQ(info.m_totalPhysicalBytes, memTotal);
  EXPECT_LE(info.m_availablePhysicalBytes, info.m_totalPhysicalBytes);
  EXPECT_GT(info.m_processWorkingSetBytes, 0u);
  EXPECT_LT(info.m_processWorkingSetBytes, info.m_totalPhysicalBytes);
}

}  // namespace

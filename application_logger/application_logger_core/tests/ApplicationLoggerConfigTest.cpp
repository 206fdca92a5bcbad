/*
 * Checks the values an ApplicationLoggerConfig reports after construction: those of the null and
 * the default configuration, the limits put on file size and file count, and equality. The tests
 * build configurations directly and need no logger, files or Qt application object.
 */
#include <gmock/gmock.h>

#include "ApplicationLoggerConfig.h"

namespace {

// Fixes all the other members, so that the tests using it differ only in size and count.
ApplicationLoggerConfig withSizeAndCount(qint64 size, qint32 count) {
  return ApplicationLoggerConfig(true, true, LogSeverity::Debug, size, count, false, QString(),
                                 QString());
}

TEST(ApplicationLoggerConfigTest, NullAndDefaultValues) {
  // The null configuration reports 0 for size and count, values that the full constructor raises
  // to its minimum.
  const ApplicationLoggerConfig null;
  EXPECT_TRUE(null.isNull());
  EXPECT_FALSE(null.consoleOutputEnabled());
  EXPECT_FALSE(null.fileOutputEnabled());
  EXPECT_EQ(null.maxLogSeverity(), LogSeverity::Critical);
  EXPECT_EQ(null.maxLogFileSize(), 0);
  EXPECT_EQ(null.maxLogFileCount(), 0);
  EXPECT_FALSE(null.filterEnabled());

  const ApplicationLoggerConfig &defaults = ApplicationLoggerConfig::defaultConfig();
  EXPECT_FALSE(defaults.isNull());
  EXPECT_TRUE(defaults.consoleOutputEnabled());
  EXPECT_TRUE(defaults.fileOutputEnabled());
  EXPECT_EQ(defaults.maxLogSeverity(), LogSeverity::Debug);
  EXPECT_EQ(defaults.maxLogFileSize(), 1048576);
  EXPECT_EQ(defaults.maxLogFileCount(), 10);
  EXPECT_FALSE(defaults.filterEnabled());
  EXPECT_TRUE(defaults.filterText().isEmpty());
  EXPECT_TRUE(defaults.logsDir().isEmpty());
  // Comparing addresses shows that repeated calls return the same object, so a reference to it can
  // be kept.
  EXPECT_EQ(&defaults, &ApplicationLoggerConfig::defaultConfig());
}

TEST(ApplicationLoggerConfigTest, ClampsFileSizeAndCount) {
  // Sizes are held within 1048576 to 1073741824 and counts within 1 to 1024. The rows cover values
  // below, above, exactly on and between the limits: 5000000000 is stored as 1073741824, while
  // 2000000 stays as it is.
  const struct {
    qint64 size;
    qint32 count;
    qint64 storedSize;
    qint32 storedCount;
  } rows[] = {
      {0, 0, 1048576, 1},
      {5000000000LL, 2000, 1073741824, 1024},
      {-1, -5, 1048576, 1},
      {1048576, 1, 1048576, 1},
      {2000000, 50, 2000000, 50},
      {1073741824, 1024, 1073741824, 1024},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.size);
    const ApplicationLoggerConfig config = withSizeAndCount(row.size, row.count);
    EXPECT_EQ(config.maxLogFileSize(), row.storedSize);
    EXPECT_EQ(config.maxLogFileCount(), row.storedCount);
  }
}

TEST(ApplicationLoggerConfigTest, EqualityComparesEveryMember) {
  const ApplicationLoggerConfig nullLike(false, false, LogSeverity::Critical, 0, 0, false,
                                         QString(), QString());
  // The clamps keep a value from ever equalling the null one.
  EXPECT_NE(nullLike, ApplicationLoggerConfig());
  // Different arguments, but both pairs are stored as 1048576 and 1, so the objects are equal.
  EXPECT_EQ(withSizeAndCount(0, 0), withSizeAndCount(1, -3));

  const ApplicationLoggerConfig base(true, false, LogSeverity::Info, 2000000, 5, true,
                                     QStringLiteral("A*"), QStringLiteral("/tmp/x"));
  EXPECT_EQ(base, ApplicationLoggerConfig(true, false, LogSeverity::Info, 2000000, 5, true,
                                          QStringLiteral("A*"), QStringLiteral("/tmp/x")));
  // Each row changes exactly one member of base, in constructor order, so a member left out of the
  // comparison fails its own row. 2000001 and 6 lie inside the limits; otherwise clamping could
  // hide the difference.
  const ApplicationLoggerConfig variants[] = {
      {false, false, LogSeverity::Info, 2000000, 5, true, "A*", "/tmp/x"},
      {true, true, LogSeverity::Info, 2000000, 5, true, "A*", "/tmp/x"},
      {true, false, LogSeverity::Debug, 2000000, 5, true, "A*", "/tmp/x"},
      {true, false, LogSeverity::Info, 2000001, 5, true, "A*", "/tmp/x"},
      {true, false, LogSeverity::Info, 2000000, 6, true, "A*", "/tmp/x"},
      {true, false, LogSeverity::Info, 2000000, 5, false, "A*", "/tmp/x"},
      {true, false, LogSeverity::Info, 2000000, 5, true, "B*", "/tmp/x"},
      {true, false, LogSeverity::Info, 2000000, 5, true, "A*", "/tmp/y"},
  };
  for (const ApplicationLoggerConfig &variant : variants) {
    EXPECT_NE(base, variant);
  }
}

}  // namespace

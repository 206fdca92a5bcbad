#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "FatalExit.h"
#include "RoomDao.h"
#include "StorageTestUtil.h"

using namespace storage_impl_test;
using storage_impl::StorageImpl;

namespace {

// The write is still in the turn's open transaction when the child ends; only the hook can
// commit it. An earlier storage of the child is gone, and its hook with it.
TEST(StorageFatalExitDeathTest, FatalExitCommitsTheOpenTurnOfEveryLiveStorage) {
  GTEST_FLAG_SET(death_test_style, "fast");
  QTemporaryDir directory;
  ASSERT_TRUE(directory.isValid());
  const QString path = directory.filePath(QStringLiteral("fatal.db"));
  EXPECT_EXIT(
      {
        { StorageImpl earlier(directory.filePath(QStringLiteral("earlier.db"))); }
        StorageImpl storage(path);
        storage.roomDao()->insertOrReplaceRoom(roomOf(5));
        fatalExit(1);
      },
      testing::ExitedWithCode(1), "");

  SQLiteDatabase raw(path);
  EXPECT_EQ(queryInt64(raw, QStringLiteral("SELECT COUNT(*) FROM ROOM WHERE ROOM_ID = 5")), 1);
}

}  // namespace

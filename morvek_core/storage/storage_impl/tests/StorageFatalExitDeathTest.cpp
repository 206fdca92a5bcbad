#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>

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

// A process killed without any chance to clean up keeps every turn it committed: the log holds
// them, and the next opening of the file reads them from it.
TEST(StorageFatalExitDeathTest, AKilledProcessKeepsItsCommittedTurns) {
  GTEST_FLAG_SET(death_test_style, "fast");
  QTemporaryDir directory;
  ASSERT_TRUE(directory.isValid());
  const QString path = directory.filePath(QStringLiteral("killed.db"));
  EXPECT_EXIT(
      {
        StorageImpl storage(path);
        storage.roomDao()->insertOrReplaceRoom(roomOf(5));
        endTurn();
        storage.roomDao()->insertOrReplaceRoom(roomOf(6));
        endTurn();
        std::raise(SIGKILL);
      },
      testing::KilledBySignal(SIGKILL), "");

  ASSERT_TRUE(QFileInfo::exists(path + QStringLiteral("-wal")));
  {
    SQLiteDatabase raw(path);
    EXPECT_EQ(queryInt64(raw, QStringLiteral("SELECT COUNT(*) FROM ROOM WHERE ROOM_ID IN (5, 6)")),
              2);
  }
  StorageImpl reopened(path);
  EXPECT_EQ(queryInt64(reopened.sqliteDatabase(), QStringLiteral("SELECT COUNT(*) FROM ROOM")), 2);
}

}  // namespace

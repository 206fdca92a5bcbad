/*
 * Checks how pictures of users and rooms are stored, dated, shrunk to thumbnails and announced.
 * Most writes go through the two engines, which check the owner, set the times and raise the
 * events collected in m_domainEvents. Some writes go straight to the DAOs instead, to plant old
 * times or to change a picture without the thumbnail memo noticing. The difference between these
 * two paths is what the memo and creation time tests rest on.
 */
#include <QBuffer>
#include <QImage>

#include "DomainEngineTestFixture.h"
#include "LogCapture.h"
#include "RoomPictureDao.h"
#include "RoomPictureEngine.h"
#include "UserPictureEngine.h"
#include "UtcClock.h"

namespace engine_impl_test {
namespace {

// Encodes a picture of one colour in memory. The buffer writes into bytes through a pointer, so
// bytes is declared first and outlives it.
QByteArray pngOf(int width, int height, QColor color) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

class PictureEngineImplTest : public DomainEngineTest {
 protected:
  void SetUp() override {
    DomainEngineTest::SetUp();
    m_userPictures = m_engine->userPictureEngine();
    m_roomPictures = m_engine->roomPictureEngine();
  }

  // Behind the engine's back, so a memoised thumbnail is not dropped.
  void storePictureDirectly(qint64 userId, const QByteArray &imageData) {
    // Replaces the user's row and sets both times to 1000, a value the creation time test looks
    // for later.
    m_storage->userPictureDao()->insertOrReplaceUserPicture(
        UserPicture(userId, imageData, UserPictureProperties(), 1000, 1000));
  }

  // Both pointers are fetched in SetUp after the base class has run, since they come from
  // m_engine.
  UserPictureEngine *m_userPictures = nullptr;
  RoomPictureEngine *m_roomPictures = nullptr;
};

TEST_F(PictureEngineImplTest, ThumbnailIsA64By64JpegWhateverTheAspectRatio) {
  addUser(1);
  // The source is three times as wide as it is high, so a scaling that kept the ratio would not
  // end up as 64 by 64.
  m_userPictures->createOrUpdateUserPicture(1, pngOf(300, 100, Qt::red), UserPictureProperties());

  const QByteArray thumbnail = m_userPictures->userPictureThumbnail(1);
  // A JPEG stream starts with FF D8 FF, so this shows that the PNG was encoded anew and not passed
  // through.
  ASSERT_TRUE(thumbnail.startsWith("\xFF\xD8\xFF"));
  const QImage decoded = QImage::fromData(thumbnail, "JPEG");
  EXPECT_EQ(decoded.size(), QSize(64, 64));
  const QColor middle = decoded.pixelColor(32, 32);
  // JPEG is lossy, so pure red may come back slightly changed. Bounds are checked instead of
  // exactly 255 and 0.
  EXPECT_GT(middle.red(), 240);
  EXPECT_LT(middle.green(), 16);
}

TEST_F(PictureEngineImplTest, ThumbnailIsMemoisedUntilThePictureChanges) {
  addUser(1);
  // Bytes that cannot be decoded as an image are accepted as a picture but yield an empty
  // thumbnail.
  m_userPictures->createOrUpdateUserPicture(1, "not an image", UserPictureProperties());
  EXPECT_TRUE(m_userPictures->userPictureThumbnail(1).isEmpty());
  // The empty result is kept: a picture stored around the engine is not looked at.
  storePictureDirectly(1, pngOf(10, 10, Qt::blue));
  EXPECT_TRUE(m_userPictures->userPictureThumbnail(1).isEmpty());
  // A change through the engine drops the memo.
  m_userPictures->createOrUpdateUserPicture(1, pngOf(10, 10, Qt::blue), UserPictureProperties());
  const QByteArray thumbnail = m_userPictures->userPictureThumbnail(1);
  EXPECT_FALSE(thumbnail.isEmpty());
  // The reverse case: the memo now holds a real thumbnail, and reading the new bytes would give an
  // empty one. Getting the old thumbnail back proves that the memo answered.
  storePictureDirectly(1, "not an image");
  EXPECT_EQ(m_userPictures->userPictureThumbnail(1), thumbnail);
  // Deletion has to drop the memo as well, or the thumbnail of a deleted picture would still be
  // returned.
  m_userPictures->deleteUserPictureByUserId(1);
  EXPECT_TRUE(m_userPictures->userPictureThumbnail(1).isEmpty());
}

TEST_F(PictureEngineImplTest, ThumbnailOfAnUnknownUserIsNotMemoised) {
  // Here the empty result must not be kept, unlike the one for undecodable bytes. The picture is
  // stored around the engine, which drops no memo, so a kept result would hide it.
  EXPECT_TRUE(m_userPictures->userPictureThumbnail(5).isEmpty());
  addUser(5);
  storePictureDirectly(5, pngOf(20, 40, Qt::green));
  EXPECT_FALSE(m_userPictures->userPictureThumbnail(5).isEmpty());
}

TEST_F(PictureEngineImplTest, SecondFormKeepsTheCreationTime) {
  addUser(1);
  addRoom(10);
  // Pins the time the engine reads, so the stored times can be compared exactly. The later set()
  // moves it on by 5 ms.
  FixedUtcClock clock(1700000000000);
  m_userPictures->createOrUpdateUserPicture(1, "a", UserPictureProperties());
  m_roomPictures->createOrUpdateRoomPicture(10, "a", RoomPictureProperties());
  const UserPicture firstUserPicture = m_userPictures->userPictureByUserId(1);
  const RoomPicture firstRoomPicture = m_roomPictures->roomPictureByRoomId(10);
  EXPECT_EQ(firstUserPicture.createdUtcMillis(), 1700000000000);
  EXPECT_EQ(firstUserPicture.lastModifiedUtcMillis(), 1700000000000);
  EXPECT_EQ(firstRoomPicture.createdUtcMillis(), 1700000000000);
  EXPECT_EQ(firstRoomPicture.lastModifiedUtcMillis(), 1700000000000);

  // Stored pictures with old times stand for pictures made long ago.
  storePictureDirectly(1, "b");
  m_storage->roomPictureDao()->insertOrReplaceRoomPicture(
      RoomPicture(10, "b", RoomPictureProperties(), 1000, 1000));
  clock.set(1700000000005);
  // The engine reads the old row before replacing it: created stays 1000 and only the modification
  // time becomes 1700000000005.
  m_userPictures->createOrUpdateUserPicture(1, "c", UserPictureProperties());
  m_roomPictures->createOrUpdateRoomPicture(10, "c", RoomPictureProperties());
  const UserPicture userPicture = m_userPictures->userPictureByUserId(1);
  const RoomPicture roomPicture = m_roomPictures->roomPictureByRoomId(10);
  EXPECT_EQ(userPicture.imageData(), "c");
  EXPECT_EQ(userPicture.createdUtcMillis(), 1000);
  EXPECT_EQ(userPicture.lastModifiedUtcMillis(), 1700000000005);
  EXPECT_EQ(roomPicture.imageData(), "c");
  EXPECT_EQ(roomPicture.createdUtcMillis(), 1000);
  EXPECT_EQ(roomPicture.lastModifiedUtcMillis(), 1700000000005);
  EXPECT_EQ(m_userPictures->userPictureLastModifiedByUserId(1),
            userPicture.lastModifiedUtcMillis());
  EXPECT_EQ(m_roomPictures->roomPictureLastModifiedByRoomId(10),
            roomPicture.lastModifiedUtcMillis());
  // A count of one shows that the later write replaced the row instead of adding another.
  EXPECT_EQ(m_userPictures->userPictureCount(), 1);
  EXPECT_EQ(m_roomPictures->roomPictureCount(), 1);
  // Four events for four engine calls: the two direct writes in between raise none. The first
  // picture and its replacement are announced by the same event type.
  EXPECT_EQ(m_domainEvents,
            (QStringList{"UserPictureChangedEngineEvent[m_userId=1]",
                         "RoomPictureUpdatedEngineEvent[m_roomId=10]",
                         "UserPictureChangedEngineEvent[m_userId=1]",
                         "RoomPictureUpdatedEngineEvent[m_roomId=10]"}));
}

TEST_F(PictureEngineImplTest, PicturesOfUnknownOwnersAreRefusedAndDeletionAlwaysRaises) {
  test_support::LogCapture capture;
  // Each engine is called in both forms, with separate values and with a finished picture. Both
  // forms check the owner, hence two equal log lines for each engine.
  m_userPictures->createOrUpdateUserPicture(7, "a", UserPictureProperties());
  m_userPictures->createOrUpdateUserPicture(
      UserPicture(7, "a", UserPictureProperties(), 1000, 1000));
  m_roomPictures->createOrUpdateRoomPicture(8, "a", RoomPictureProperties());
  m_roomPictures->createOrUpdateRoomPicture(
      RoomPicture(8, "a", RoomPictureProperties(), 1000, 1000));
  EXPECT_EQ(capture.texts(QtCriticalMsg),
            (QStringList{"\"User not found by userId=7.\"", "\"User not found by userId=7.\"",
                         "\"Room not found by roomId=8.\"", "\"Room not found by roomId=8.\""}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM USER_PICTURE") + count("SELECT COUNT(*) FROM ROOM_PICTURE"),
            0);
  EXPECT_TRUE(m_domainEvents.isEmpty());

  // Neither the picture nor its owner exists, yet both deletions raise their event. Listeners must
  // cope with a deletion event for a picture that was not there.
  m_userPictures->deleteUserPictureByUserId(7);
  m_roomPictures->deleteRoomPictureByRoomId(8);
  EXPECT_EQ(m_domainEvents, (QStringList{"UserPictureDeletedEngineEvent[m_userId=7]",
                                         "RoomPictureDeletedEngineEvent[m_roomId=8]"}));
}

}  // namespace
}  // namespace engine_impl_test

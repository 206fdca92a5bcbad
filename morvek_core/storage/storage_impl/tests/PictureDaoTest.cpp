/*
 * Checks storing, reading, counting and deleting of user pictures and room pictures, and the
 * digest that sums up the last-modified times of a list of owners. The fixture stores users 1 to 4
 * first, because a picture needs an existing owner. Expected digests are fixed constants, so a
 * change in the hashed byte layout shows up here. Both kinds of picture are checked against the
 * same constants.
 */
#include "EntityIdToLastModifiedMap.h"
#include "RoomDao.h"
#include "RoomPictureDao.h"
#include "StorageTestUtil.h"
#include "UserDao.h"
#include "UserPictureDao.h"

using namespace storage_impl_test;

namespace {

// SHA-1 of empty input, and of the little-endian pairs (1, 2000), (3, 4000): python3 hashlib.
const QByteArray kNoPicturesDigest =
    QByteArray::fromHex("da39a3ee5e6b4b0d3255bfef95601890afd80709");
const QByteArray kPictures1And3Digest =
    QByteArray::fromHex("deead98cebf977e447d8790ba07a9c34abcf04fc");

// Users 1 to 4 exist before each test, while user 99 is left missing for the foreign key test.
// Rooms are created by the test that needs them.
class PictureDaoTest : public StorageTest {
 protected:
  void SetUp() override {
    StorageTest::SetUp();
    for (qint64 id = 1; id <= 4; ++id) {
      m_storage->userDao()->insertOrReplaceUser(userOf(id, QStringLiteral("u%1").arg(id)));
    }
  }
  UserPictureDao *pictures() { return m_storage->userPictureDao(); }
  void putPicture(qint64 userId, qint64 lastModifiedUtcMillis) {
    pictures()->insertOrReplaceUserPicture(UserPicture(userId, QByteArray("jpeg"),
                                                       UserPictureProperties(), 10,
                                                       lastModifiedUtcMillis));
  }
};

}  // namespace

TEST_F(PictureDaoTest, MissingPicturesGiveNullMinusOneAndZero) {
  EXPECT_TRUE(pictures()->selectUserPictureByUserId(1).isNull());
  // A missing picture gives -1 here, which cannot be mistaken for a stored time such as 20.
  EXPECT_EQ(pictures()->selectUserPictureLastModifiedByUserId(1), -1);
  EXPECT_EQ(pictures()->countUserPictures(), 0);

  const UserPicture picture(2, QByteArray("png bytes"), UserPictureProperties(), 10, 20);
  pictures()->insertOrReplaceUserPicture(picture);
  EXPECT_EQ(pictures()->selectUserPictureByUserId(2), picture);
  EXPECT_EQ(pictures()->selectUserPictureLastModifiedByUserId(2), 20);
  EXPECT_EQ(pictures()->countUserPictures(), 1);
  pictures()->deleteUserPictureByUserId(2);
  EXPECT_EQ(pictures()->countUserPictures(), 0);
}

TEST_F(PictureDaoTest, DigestCoversEachListedPictureOnceInIdOrder) {
  putPicture(1, 2000);
  putPicture(3, 4000);
  struct Case {
    QList<qint64> ids;
    QByteArray digest;
  };
  // Only ids with a picture add a pair to the hash, and the order and repeats of the argument do
  // not matter: {1, 2, 3, 4} drops 2 and 4 and hashes (1, 2000), (3, 4000), just like {3, 1}. A
  // list without any pictures gives the same digest as an empty list.
  const Case cases[] = {
      {{1, 3}, kPictures1And3Digest},    {{3, 1}, kPictures1And3Digest},
      {{1, 3, 3}, kPictures1And3Digest}, {{1, 2, 3, 4}, kPictures1And3Digest},
      {{}, kNoPicturesDigest},           {{2, 4}, kNoPicturesDigest},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(int64ListToCommaSeparatedString(c.ids, 10).toStdString());
    EXPECT_EQ(pictures()->selectUserPictureLastModifiedByUserIds(c.ids).toHex(),
              c.digest.toHex());
  }
  // A last-modified time one millisecond later is enough to change the digest, though the image
  // bytes are the same.
  putPicture(3, 4001);
  EXPECT_NE(pictures()->selectUserPictureLastModifiedByUserIds({1, 3}), kPictures1And3Digest);
}

TEST_F(PictureDaoTest, EmptyImageReadsBackNullAndPropertiesAreAnEmptyBlob) {
  // The null image is stored as a blob and not as SQL NULL, yet it reads back as a null
  // QByteArray.
  pictures()->insertOrReplaceUserPicture(
      UserPicture(1, QByteArray(), UserPictureProperties(), 10, 20));
  EXPECT_TRUE(pictures()->selectUserPictureByUserId(1).imageData().isNull());
  EXPECT_EQ(queryRows(database(),
                      QStringLiteral("SELECT typeof(PROPERTIES), length(PROPERTIES), "
                                     "typeof(IMAGE_DATA) FROM USER_PICTURE"),
                      3),
            QStringList{QStringLiteral("blob|0|blob")});
}

TEST_F(PictureDaoTest, PictureOfAnUnknownOwnerBreaksTheForeignKey) {
  EXPECT_THROW(putPicture(99, 1), DataLayerException);
  EXPECT_THROW(m_storage->roomPictureDao()->insertOrReplaceRoomPicture(
                   RoomPicture(5, QByteArray("x"), RoomPictureProperties(), 1, 2)),
               DataLayerException);
  // The key works the other way too: a user who still has a picture cannot be deleted, so the
  // picture has to go first.
  putPicture(1, 1);
  EXPECT_THROW(m_storage->userDao()->deleteUserByUserId(1), DataLayerException);
}

TEST_F(PictureDaoTest, RoomPicturesWorkTheSameOverTheirOwnTable) {
  RoomPictureDao *roomPictures = m_storage->roomPictureDao();
  m_storage->roomDao()->insertOrReplaceRoom(roomOf(1));
  m_storage->roomDao()->insertOrReplaceRoom(roomOf(3));
  EXPECT_EQ(roomPictures->selectRoomPictureLastModifiedByRoomId(1), -1);
  const RoomPicture picture(1, QByteArray("gif"), RoomPictureProperties(), 5, 2000);
  roomPictures->insertOrReplaceRoomPicture(picture);
  roomPictures->insertOrReplaceRoomPicture(
      RoomPicture(3, QByteArray("gif"), RoomPictureProperties(), 5, 4000));
  EXPECT_EQ(roomPictures->selectRoomPictureByRoomId(1), picture);
  EXPECT_EQ(roomPictures->countRoomPictures(), 2);
  // Same ids and times as in the user picture test, so the same digest is expected: the hash does
  // not depend on the kind of owner.
  EXPECT_EQ(roomPictures->selectRoomPictureLastModifiedByRoomIds({3, 1, 3}).toHex(),
            kPictures1And3Digest.toHex());
  roomPictures->deleteRoomPictureByRoomId(1);
  EXPECT_TRUE(roomPictures->selectRoomPictureByRoomId(1).isNull());
  // The user table is untouched by it.
  EXPECT_EQ(pictures()->countUserPictures(), 0);
}

/*
 * Checks the value types for user and room pictures: what a null picture holds, how pictures print
 * and compare, and that copies do not duplicate the image. A default-built picture is null, and
 * one built from values is not, even if those values are empty or zero.
 */
#include <gtest/gtest.h>

#include <QByteArray>

#include "RoomPicture.h"
#include "RoomPictureProperties.h"
#include "UserPicture.h"
#include "UserPictureProperties.h"

namespace {

TEST(PictureTest, NullPictures) {
  const UserPicture user;
  EXPECT_TRUE(user.isNull());
  EXPECT_EQ(user.userId(), 0);
  EXPECT_TRUE(user.imageData().isEmpty());
  EXPECT_EQ(user.createdUtcMillis(), 0);
  EXPECT_EQ(user.lastModifiedUtcMillis(), 0);
  EXPECT_EQ(user.toString(), QStringLiteral("UserPicture[Null]"));

  const RoomPicture room;
  EXPECT_TRUE(room.isNull());
  EXPECT_EQ(room.roomId(), 0);
  EXPECT_TRUE(room.imageData().isEmpty());
  EXPECT_EQ(room.toString(), QStringLiteral("RoomPicture[Null]"));
  EXPECT_EQ(RoomPictureProperties().toString(), QStringLiteral("RoomPictureProperties[]"));
}

TEST(PictureTest, TextFormsShowTheByteCountOnly) {
  // A user without image bytes still has a picture record, so the empty array must not make it
  // null.
  const UserPicture emptyUser(5, QByteArray(), UserPictureProperties(), 10, 20);
  EXPECT_FALSE(emptyUser.isNull());
  EXPECT_EQ(emptyUser.toString(),
            QStringLiteral("UserPicture[m_userId=5, m_imageData.length()=0, "
                           "m_properties=UserPictureProperties[], m_createdUtcMillis=10, "
                           "m_lastModifiedUtcMillis=20]"));

  const QByteArray image(1048576, 'Q');
  const RoomPicture room(9, image, RoomPictureProperties(), 30, 40);
  EXPECT_FALSE(room.isNull());
  EXPECT_EQ(room.toString(),
            QStringLiteral("RoomPicture[m_roomId=9, m_imageData.size()=1048576, "
                           "m_properties=RoomPictureProperties[], m_createdUtcMillis=30, "
                           "m_lastModifiedUtcMillis=40]"));
  // The image consists entirely of the letter Q, which does not occur in the labels, so finding
  // one would mean that image bytes had reached the text.
  EXPECT_FALSE(UserPicture(1, image, {}, 0, 0).toString().contains(QLatin1Char('Q')));
}

TEST(PictureTest, CopiesShareTheImageBytes) {
  const QByteArray image(4096, 'x');
  const UserPicture picture(1, image, UserPictureProperties(), 2, 3);
  const UserPicture copy = picture;  // NOLINT(performance-unnecessary-copy-initialization)
  // Equal addresses prove that the bytes are shared. constData() is used because it does not
  // detach, whereas a non-const data() call could make a copy of its own.
  EXPECT_EQ(copy.imageData().constData(), image.constData());
  EXPECT_EQ(picture.imageData().constData(), copy.imageData().constData());
  EXPECT_TRUE(copy == picture);

  const RoomPicture room(1, image, RoomPictureProperties(), 2, 3);
  EXPECT_EQ(room.imageData().constData(), image.constData());
  // The two differ in the last-modified time alone, 3 against 4.
  EXPECT_FALSE(room == RoomPicture(1, image, RoomPictureProperties(), 2, 4));
  // Same field values, but one was built from values and the other is null, so they are not equal.
  EXPECT_FALSE(RoomPicture(0, {}, {}, 0, 0) == RoomPicture());
}

}  // namespace

/*
 * Checks the byte forms of users, rooms, pictures, text messages, attachments, session records and
 * import records. A value is written with toByteArray, or an item list is filled by hand, and
 * fromByteArray then reads the bytes into an object the test already owns. That object often
 * starts with a recognisable value, which shows that a failed read leaves it alone or that empty
 * bytes reset it. The sample builders return equal objects for equal arguments, so a test can
 * build the expected value again instead of keeping a copy.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ArgList.h"
#include "LogCapture.h"
#include "impl/AttachmentSerializer.h"
#include "impl/PictureSerializers.h"
#include "impl/RoomSerializer.h"
#include "impl/TextMessageSerializer.h"
#include "impl/UserSerializer.h"
#include "impl/UserSessionInfoSerializer.h"
#include "impl/UsersToImportSerializer.h"

namespace {

using client_server_protocol::AttachmentSerializer;
using client_server_protocol::TextMessageSerializer;
using client_server_protocol::UserToImport;
using client_server_protocol_impl::RoomPictureSerializer;
using client_server_protocol_impl::RoomSerializer;
using client_server_protocol_impl::UserPictureSerializer;
using client_server_protocol_impl::UserSerializer;
using client_server_protocol_impl::UserSessionInfoSerializer;
using client_server_protocol_impl::UsersToImportSerializer;
using test_support::LogCapture;

// The order of the adds in the callback is the order of the items in the bytes. Calls can be
// nested: a list of records is made by adding the result of an inner call as a ByteArray item.
QByteArray bytesOf(const std::function<void(ArgList &)> &fill) {
  ArgList args;
  fill(args);
  return args.toByteArray();
}

// The critical lines compared in these tests carry double quotes around the text, the way QDebug
// prints a QString.
QString quoted(const QString &text) {
  return u'"' + text + u'"';
}

// The password hash is deliberately not empty, so that a test can tell whether the serializer
// writes it.
User sampleUser(qint64 id = 7) {
  UserProperties properties;
  properties.m_firstName = QStringLiteral("Ann");
  return User(id, QStringLiteral("ann"), QStringLiteral("stored-hash"), UserStatus::Suspended,
              true, properties, 1000, 2000);
}

Room sampleRoom(qint64 id) {
  RoomProperties properties;
  properties.setAutoAddNewUsersToThisRoom(true);
  return Room(id, RoomType::Public, QStringLiteral("room %1").arg(id), properties, 10, 20);
}

// Two calls with the same id and text give equal messages, which is how a later test proves that a
// failed read changed nothing.
TextMessage sampleMessage(qint64 id, const QString &text = QStringLiteral("hello")) {
  return TextMessage(id, 3, 4, 0, TextMessageType::Issue, TextMarkupType::TextMarkdown, text,
                     TextMessageProperties(), 30, 40);
}

Attachment sampleAttachment(qint64 id) {
  return Attachment(id, 5, 6, AttachmentState::Initial, QStringLiteral("a.txt"), 12,
                    QByteArray("sum"), AttachmentProperties(), 50, 60);
}

// Written, read and written again, the bytes stay the same.
template <typename Serializer, typename T>
void expectByteRoundTrip(const T &value) {
  // Bytes are compared rather than values because a User loses its password hash when written, so
  // the value read back differs from the one passed in. A failed ASSERT_TRUE leaves this helper
  // but not the calling test, which goes on to the next entity.
  const QByteArray bytes = Serializer::toByteArray(value);
  T read;
  ASSERT_TRUE(Serializer::fromByteArray(bytes, &read));
  EXPECT_EQ(Serializer::toByteArray(read), bytes);
}

TEST(EntitySerializersTest, EveryEntityRoundTripsByBytes) {
  LogCapture capture;
  expectByteRoundTrip<UserSerializer>(sampleUser());
  // The null user stands between two real ones, so its empty item has to keep its place for the
  // bytes to match.
  expectByteRoundTrip<UserSerializer>(QList<User>{sampleUser(1), User(), sampleUser(2)});
  expectByteRoundTrip<RoomSerializer>(sampleRoom(1));
  // The ids are given as 2, 1. Whatever order the set keeps, reading must not change the order in
  // which it is written again.
  expectByteRoundTrip<RoomSerializer>(RoomSet({sampleRoom(2), sampleRoom(1)}));
  expectByteRoundTrip<UserPictureSerializer>(
      UserPicture(7, QByteArray("png"), UserPictureProperties(), 1, 2));
  expectByteRoundTrip<RoomPictureSerializer>(
      RoomPicture(8, QByteArray("jpg"), RoomPictureProperties(), 3, 4));
  expectByteRoundTrip<TextMessageSerializer>(sampleMessage(1));
  expectByteRoundTrip<TextMessageSerializer>(TextMessageSet({sampleMessage(2), sampleMessage(1)}));
  expectByteRoundTrip<AttachmentSerializer>(sampleAttachment(1));
  expectByteRoundTrip<AttachmentSerializer>(
      AttachmentSet({sampleAttachment(1), sampleAttachment(2)}));
  const UserSessionInfo info(QByteArray("hash"), 99, 0x7f000001, ClientType::MacOS);
  expectByteRoundTrip<UserSessionInfoSerializer>(info);
  expectByteRoundTrip<UserSessionInfoSerializer>(UserSessionInfoList{info, UserSessionInfo()});
  // A default UserToImport is a null record, so m_isNull is cleared by hand before the fields are
  // filled.
  UserToImport user;
  user.m_isNull = false;
  user.m_userName = QStringLiteral("bob");
  user.m_password = QStringLiteral("secret");
  // The ids are ascending and without repeats because the reader sorts them and drops duplicates.
  // A list such as {2, 1} would not come back in the order given.
  user.m_roomIds = {1, 2};
  expectByteRoundTrip<UsersToImportSerializer>(user);
  expectByteRoundTrip<UsersToImportSerializer>(QList<UserToImport>{user, UserToImport()});
  EXPECT_TRUE(capture.isEmpty());
}

TEST(EntitySerializersTest, NullEntitiesAreEmptyBytesAndReadBackNull) {
  EXPECT_TRUE(UserSerializer::toByteArray(User()).isEmpty());
  EXPECT_TRUE(RoomSerializer::toByteArray(Room()).isEmpty());
  EXPECT_TRUE(UserPictureSerializer::toByteArray(UserPicture()).isEmpty());
  EXPECT_TRUE(RoomPictureSerializer::toByteArray(RoomPicture()).isEmpty());
  EXPECT_TRUE(TextMessageSerializer::toByteArray(TextMessage()).isEmpty());
  EXPECT_TRUE(AttachmentSerializer::toByteArray(Attachment()).isEmpty());
  EXPECT_TRUE(UserSessionInfoSerializer::toByteArray(UserSessionInfo()).isEmpty());
  EXPECT_TRUE(UsersToImportSerializer::toByteArray(UserToImport()).isEmpty());

  // The targets below start as filled samples, so isNull() afterwards proves that empty bytes
  // reset the object and count as a successful read.
  User user = sampleUser();
  ASSERT_TRUE(UserSerializer::fromByteArray(QByteArray(), &user));
  EXPECT_TRUE(user.isNull());
  TextMessage message = sampleMessage(1);
  ASSERT_TRUE(TextMessageSerializer::fromByteArray(QByteArray(), &message));
  EXPECT_TRUE(message.isNull());
  UserSessionInfo info(QByteArray("h"), 1, 1, ClientType::Windows);
  ASSERT_TRUE(UserSessionInfoSerializer::fromByteArray(QByteArray(), &info));
  EXPECT_TRUE(info.isNull());

  // A non-null value with default fields still writes every item.
  ArgList args;
  // Parsing with ArgList makes the count independent of RoomSerializer's own reader. The six items
  // match the six constructor arguments, although the name is empty and the numbers are 0.
  ASSERT_TRUE(ArgList::fromByteArray(
      RoomSerializer::toByteArray(Room(0, RoomType::Private, QString(), RoomProperties(), 0, 0)),
      &args));
  EXPECT_EQ(args.count(), 6);

  // A null element travels as an empty ByteArray item and reads back null in its place.
  QList<User> users;
  ASSERT_TRUE(UserSerializer::fromByteArray(
      UserSerializer::toByteArray(QList<User>{sampleUser(1), User()}), &users));
  // The index below needs two elements, so the test stops here if the null user was skipped.
  ASSERT_EQ(users.size(), 2);
  EXPECT_TRUE(users[1].isNull());
}

TEST(EntitySerializersTest, UserFormDropsThePasswordHash) {
  const UserProperties properties = sampleUser().properties();
  // The third item is an empty String although sampleUser() holds "stored-hash". The slot itself
  // stays, so the items after it keep their indexes. Suspended travels as the Int8 value 1.
  const QByteArray golden = bytesOf([&](ArgList &a) {
    a.addInt64(7);
    a.addString(QStringLiteral("ann"));
    a.addString(QString());
    a.addInt8(1);
    a.addBool(true);
    a.addByteArray(properties.toByteArray());
    a.addInt64(1000);
    a.addInt64(2000);
  });
  EXPECT_EQ(UserSerializer::toByteArray(sampleUser()), golden);
  User read;
  ASSERT_TRUE(UserSerializer::fromByteArray(golden, &read));
  EXPECT_EQ(read.passwordHash(), QString());
  EXPECT_EQ(read.properties(), properties);
  EXPECT_EQ(read.status(), UserStatus::Suspended);

  // A reader keeps whatever hash text it finds.
  const QByteArray withHash = bytesOf([&](ArgList &a) {
    a.addInt64(7);
    a.addString(QStringLiteral("ann"));
    a.addString(QStringLiteral("h"));
    a.addInt8(0);
    a.addBool(false);
    a.addByteArray(QByteArray());
    a.addInt64(1);
    a.addInt64(2);
  });
  // Dropping the hash is the writer's doing: the reader takes "h" from the third slot over the
  // empty hash left by the read above.
  ASSERT_TRUE(UserSerializer::fromByteArray(withHash, &read));
  EXPECT_EQ(read.passwordHash(), QStringLiteral("h"));
}

TEST(EntitySerializersTest, UserItemCountDecides) {
  const QByteArray full = UserSerializer::toByteArray(sampleUser());
  // A full user has eight items. Editing the parsed list keeps the other items valid, so the two
  // variants differ from it in nothing but their count.
  ArgList seven;
  ASSERT_TRUE(ArgList::fromByteArray(full, &seven));
  seven.removeLast();
  ArgList nine;
  ASSERT_TRUE(ArgList::fromByteArray(full, &nine));
  nine.addString(QStringLiteral("extra"));

  LogCapture capture;
  // Id 99 marks the target. It has to survive the seven-item read and give way to 7 in the
  // nine-item read.
  User user = sampleUser(99);
  EXPECT_FALSE(UserSerializer::fromByteArray(seven.toByteArray(), &user));
  EXPECT_EQ(user.userId(), 99);
  // Seven items end at index 6, so the reader fails when it asks for index 7. The first seven were
  // readable by then, yet the id is still 99, so values do not go into the target as they are
  // read.
  EXPECT_EQ(capture.texts(QtCriticalMsg),
            QStringList{quoted(QStringLiteral("Cannot read qint64 by index 7"))});
  // Clearing here lets the last check speak for the nine-item read alone, where the surplus String
  // is ignored without a log line.
  capture.clear();
  EXPECT_TRUE(UserSerializer::fromByteArray(nine.toByteArray(), &user));
  EXPECT_EQ(user.userId(), 7);
  EXPECT_TRUE(capture.isEmpty());
}

TEST(EntitySerializersTest, ReaderLogsTheArgReaderTextOnceAndKeepsTheValue) {
  // The four Int64 items suit the first four fields of a text message, so its reader gets as far
  // as index 4, where it wants an Int16 and finds an Int32.
  const QByteArray badItem4 = bytesOf([](ArgList &a) {
    for (int i = 0; i < 4; ++i) {
      a.addInt64(i);
    }
    a.addInt32(0);
  });
  const QByteArray unparsable("\xff\x01", 2);
  // A set is a list with one ByteArray item per element. The first room is good and the second
  // item has the wrong type, so this read fails after an element has already been decoded.
  const QByteArray roomSetWithInt64 = bytesOf([](ArgList &a) {
    a.addByteArray(RoomSerializer::toByteArray(sampleRoom(1)));
    a.addInt64(2);
  });
  // Here both item types are right, but the second room holds just its id. The index in the
  // expected line is therefore the room's own index 1, not its place in the set.
  const QByteArray roomSetWithBadRoom = bytesOf([](ArgList &a) {
    a.addByteArray(RoomSerializer::toByteArray(sampleRoom(1)));
    a.addByteArray(bytesOf([](ArgList &b) { b.addInt64(2); }));
  });
  struct Row {
    const char *name;
    std::function<bool()> read;
    QString line;
  };
  // The lambdas in the rows hold references to these objects, so they have to be declared first
  // and outlive the loop.
  TextMessage message = sampleMessage(5);
  RoomSet rooms({sampleRoom(9)});
  Attachment attachment = sampleAttachment(3);
  UserSessionInfoList infos;
  const QList<Row> rows = {
      {"text message Int32 type", [&] { return TextMessageSerializer::fromByteArray(badItem4, &message); },
       QStringLiteral("Cannot read qint16 by index 4")},
      {"attachment unparsable", [&] { return AttachmentSerializer::fromByteArray(unparsable, &attachment); },
       QStringLiteral("Cannot create ArgList from QByteArray")},
      {"room set unparsable", [&] { return RoomSerializer::fromByteArray(unparsable, &rooms); },
       QStringLiteral("Cannot create ArgList from QByteArray")},
      {"room set Int64 item", [&] { return RoomSerializer::fromByteArray(roomSetWithInt64, &rooms); },
       QStringLiteral("Cannot read QByteArray by index 1")},
      {"room set bad room", [&] { return RoomSerializer::fromByteArray(roomSetWithBadRoom, &rooms); },
       QStringLiteral("Cannot read qint8 by index 1")},
      {"session list Int64 item",
       [&] { return UserSessionInfoSerializer::fromByteArray(bytesOf([](ArgList &a) { a.addInt64(1); }), &infos); },
       QStringLiteral("Cannot read QByteArray by index 0")},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh capture for each row limits the comparison to that read: exactly one line, even when
    // the failure lies in an element inside a set.
    LogCapture capture;
    EXPECT_FALSE(row.read());
    EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{quoted(row.line)});
  }
  EXPECT_EQ(message, sampleMessage(5));
  // This set has been through three failed reads, two of them with a good first room, and still
  // holds room 9 alone. Elements reach the caller's set after the whole list has been read, not
  // one by one.
  EXPECT_EQ(rooms, RoomSet({sampleRoom(9)}));
  EXPECT_EQ(attachment, sampleAttachment(3));
}

TEST(EntitySerializersTest, PicturePropertiesAreDropped) {
  // The third item carries properties bytes that the reader accepts but does not keep.
  const QByteArray withProperties = bytesOf([](ArgList &a) {
    a.addInt64(7);
    a.addByteArray(QByteArray("img"));
    a.addByteArray(QByteArray("ignored"));
    a.addInt64(1);
    a.addInt64(2);
  });
  LogCapture capture;
  UserPicture picture;
  ASSERT_TRUE(UserPictureSerializer::fromByteArray(withProperties, &picture));
  EXPECT_EQ(picture, UserPicture(7, QByteArray("img"), UserPictureProperties(), 1, 2));
  // The writer still puts an empty ByteArray in the third slot, so the form keeps five items and
  // the last two stay at indexes 3 and 4.
  EXPECT_EQ(UserPictureSerializer::toByteArray(picture),
            bytesOf([](ArgList &a) {
              a.addInt64(7);
              a.addByteArray(QByteArray("img"));
              a.addByteArray(QByteArray());
              a.addInt64(1);
              a.addInt64(2);
            }));
  EXPECT_TRUE(capture.isEmpty());
}

TEST(EntitySerializersTest, TextMessageSetUnderAByteLimit) {
  const TextMessageSet set({sampleMessage(1), sampleMessage(2), sampleMessage(3)});
  // The 5 is what the enclosing list adds to each message's own bytes. The samples differ in
  // nothing but the id, so one size holds for all three.
  const int itemSize = 5 + TextMessageSerializer::toByteArray(sampleMessage(1)).size();
  struct Row {
    int limit;
    int expectedCount;
  };
  // The limit is inclusive and messages are never cut. If itemSize were 100, a limit of 200 takes
  // two messages, 201 still takes two, 99 takes none and 300 takes the whole set.
  for (const Row &row : {Row{2 * itemSize, 2}, Row{2 * itemSize + 1, 2}, Row{itemSize - 1, 0},
                         Row{3 * itemSize, 3}}) {
    SCOPED_TRACE(row.limit);
    // The start value -1 cannot be a real count, so a writer that left the variable unset would be
    // noticed.
    int count = -1;
    const QByteArray bytes = TextMessageSerializer::toByteArray(set, row.limit, &count);
    EXPECT_EQ(count, row.expectedCount);
    TextMessageSet read;
    ASSERT_TRUE(TextMessageSerializer::fromByteArray(bytes, &read));
    EXPECT_EQ(read.size(), row.expectedCount);
    if (row.expectedCount > 0) {
      // Messages are taken from the front of the set, so the first one is present whenever at
      // least one fits.
      EXPECT_EQ(read.textMessages().first(), sampleMessage(1));
    } else {
      EXPECT_TRUE(bytes.isEmpty());
    }
  }
  int count = -1;
  // With the largest 32-bit int as the limit all three messages are written, so the size
  // comparison must not wrap around.
  TextMessageSerializer::toByteArray(set, 2147483647, &count);
  EXPECT_EQ(count, 3);
}

TEST(EntitySerializersTest, UserToImportRecords) {
  const QByteArray record = bytesOf([](ArgList &a) {
    a.addString(QStringLiteral("bob"));
    a.addString(QStringLiteral("pw"));
    a.addInt8(0);
    a.addBool(false);
    a.addByteArray(UserProperties().toByteArray());
    a.addInt64List({5, 3, 5});
    a.addInt64List({9, 9});
  });
  LogCapture capture;
  UserToImport user;
  ASSERT_TRUE(UsersToImportSerializer::fromByteArray(record, &user));
  EXPECT_FALSE(user.m_isNull);
  // The id lists are sorted and repeats are dropped on reading: {5, 3, 5} becomes {3, 5}, and {9,
  // 9} becomes {9}.
  EXPECT_EQ(user.m_roomIds, QList<qint64>({3, 5}));
  EXPECT_EQ(user.m_moderatorRoomIds, QList<qint64>({9}));

  struct Row {
    const char *name;
    QByteArray bytes;
    bool ok;
    int size;
  };
  // The size is compared for rows that read successfully; rows that fail carry -1 because it is
  // not looked at. Empty bytes give an empty list, whereas one empty item gives a list with one
  // null record.
  const QList<Row> rows = {
      {"empty bytes", QByteArray(), true, 0},
      {"empty item is a null record", bytesOf([](ArgList &a) { a.addByteArray(QByteArray()); }),
       true, 1},
      {"bytes that do not parse", QByteArray("\xff\x01", 2), false, -1},
      {"second item a String",
       bytesOf([&](ArgList &a) {
         a.addByteArray(record);
         a.addString(QStringLiteral("x"));
       }),
       false, -1},
      {"a record that fails", bytesOf([](ArgList &a) { a.addByteArray(bytesOf([](ArgList &b) { b.addInt64(1); })); }),
       false, -1},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    // The list already holds an element named "kept". A successful read replaces it, even with an
    // empty list, and a failed read must leave it in place.
    QList<UserToImport> users{UserToImport()};
    users[0].m_userName = QStringLiteral("kept");
    EXPECT_EQ(UsersToImportSerializer::fromByteArray(row.bytes, &users), row.ok);
    if (row.ok) {
      ASSERT_EQ(users.size(), row.size);
      for (const UserToImport &read : users) {
        EXPECT_TRUE(read.m_isNull);
      }
    } else {
      ASSERT_EQ(users.size(), 1);
      EXPECT_EQ(users[0].m_userName, QStringLiteral("kept"));
    }
  }
  // The capture covers the whole test, failing rows included. This reader reports failure through
  // its return value alone, unlike the readers that log a line in the test above.
  EXPECT_TRUE(capture.isEmpty());
}

}  // namespace

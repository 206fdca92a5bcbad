/*
 * Checks the messages that carry user pictures, thumbnails and picture checksums. Bodies are
 * mostly built item by item, read through fromArgs and compared with the expected message and the
 * log lines caught by a LogCapture. The tests fix where the reader is lenient, as with unknown
 * status values and ignored picture properties, and where it gives up and returns the null
 * message. The last test looks at the raw bytes to see which message types are left uncompressed.
 */
#include <gmock/gmock.h>

#include <QMap>
#include <limits>
#include <optional>

#include "LogCapture.h"
#include "core/MessageRoundTripChecks.h"
#include "core/NetworkMessage.h"
#include "user_picture/SetUserPictureRequest.h"
#include "user_picture/UserPictureChangedEvent.h"
#include "user_picture/UserPictureRequest.h"
#include "user_picture/UserPictureResponse.h"
#include "user_picture/UserPicturesChecksumRequest.h"
#include "user_picture/UserPicturesChecksumResponse.h"
#include "user_picture/UserThumbnailsRequest.h"
#include "user_picture/UserThumbnailsResponse.h"

namespace {

using client_server_protocol::NetworkMessage;
using client_server_protocol::ResponseError;
using client_server_protocol::SetUserPictureRequest;
using client_server_protocol::SetUserPictureResponse;
using client_server_protocol::UserPictureChangedEvent;
using client_server_protocol::UserPictureRequest;
using client_server_protocol::UserPictureResponse;
using client_server_protocol::UserPicturesChecksumRequest;
using client_server_protocol::UserPicturesChecksumResponse;
using client_server_protocol::UserThumbnailsRequest;
using client_server_protocol::UserThumbnailsResponse;
using test_support::LogCapture;
using Thumbnails = QMap<qint64, QByteArray>;

// The SHA-1 digest of no bytes.
const QByteArray kEmptySha1 = QByteArray::fromHex("da39a3ee5e6b4b0d3255bfef95601890afd80709");

// The length 10 counts the byte 89 and the nine characters after it. The hex escape ends by itself
// at the P, which is no hex digit. The two times differ, so a comparison can notice a swap.
UserPicture picture(qint64 userId) {
  return UserPicture(userId, QByteArray("\x89PNG-bytes", 10), UserPictureProperties(), 1000, 2000);
}

// Gives the complete expected log line, including the quotes around the printed items, because the
// tests compare whole lines.
QString wrongArgs(const ArgList &args) {
  return QStringLiteral("Wrong args: \"%1\"").arg(args.toString());
}

TEST(UserPictureMessagesTest, EveryClassRoundTripsAndClones) {
  LogCapture capture;
  expectRoundTripsAndClones(UserPicturesChecksumRequest(3));
  // The two checksums have the same length but different bytes, so exchanging them on the way
  // would be noticed.
  expectRoundTripsAndClones(UserPicturesChecksumResponse(3, kEmptySha1, QByteArray(20, 'a')));
  expectRoundTripsAndClones(UserPictureRequest(4, 7, 1'700'000'000'000));
  expectRoundTripsAndClones(
      UserPictureResponse(4, UserPictureResponse::CreatedOrUpdated, 7, picture(7)));
  // The picture item of a null picture is that picture's own (empty) form.
  const UserPictureResponse notFound(4, UserPictureResponse::StatusNotFound, 7, UserPicture());
  expectRoundTripsAndClones(notFound);
  // Spells out the body by hand, since a round trip alone would also pass if writer and reader
  // shared the same mistake. The 0 is the value of StatusNotFound, and the last item is present
  // but empty.
  EXPECT_EQ(notFound.toArgs().toByteArray(), [] {
    ArgList args;
    args.addInt32(4);
    args.addInt8(0);
    args.addInt64(7);
    args.addByteArray(QByteArray());
    return args.toByteArray();
  }());
  expectRoundTripsAndClones(UserPictureChangedEvent(picture(7)));
  // A removed picture: the user's id, no image, both times 0.
  expectRoundTripsAndClones(
      UserPictureChangedEvent(UserPicture(7, QByteArray(), UserPictureProperties(), 0, 0)));
  expectRoundTripsAndClones(
      SetUserPictureRequest(5, 7, QByteArray(300, 'p'), UserPictureProperties()));
  expectRoundTripsAndClones(SetUserPictureResponse(5, ResponseError(QStringLiteral("denied"))));
  expectRoundTripsAndClones(UserThumbnailsRequest(6, {9, 3, 9}));
  expectRoundTripsAndClones(UserThumbnailsResponse(6, {{9, "nine"}, {3, QByteArray()}}));
  // The single capture spans all the trips above, so writing, reading or cloning a valid message
  // must not log anything.
  EXPECT_TRUE(capture.isEmpty()) << capture.texts().join(u'\n').toStdString();
}

TEST(UserPictureMessagesTest, ChecksumResponseSecondChecksumIsOptional) {
  // The body ends after the first checksum. It still reads, and the second checksum is then empty.
  ArgList two;
  two.addInt32(8);
  two.addByteArray(kEmptySha1);
  LogCapture capture;
  const UserPicturesChecksumResponse read = UserPicturesChecksumResponse::fromArgs(two);
  EXPECT_FALSE(read.isNull());
  EXPECT_EQ(read, UserPicturesChecksumResponse(8, kEmptySha1, QByteArray()));
  EXPECT_TRUE(capture.isEmpty());

  // Optional means that the item may be absent, not that it may be wrong. An integer in its place
  // gives the null message and one critical line.
  ArgList mistyped = two;
  mistyped.addInt32(1);
  EXPECT_EQ(UserPicturesChecksumResponse::fromArgs(mistyped), UserPicturesChecksumResponse());
  EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{wrongArgs(mistyped)});

  EXPECT_EQ(UserPicturesChecksumResponse(8, kEmptySha1, kEmptySha1).toString(),
            QStringLiteral("UserPicturesChecksumResponse[m_requestId=8, m_error=ResponseError["
                           "m_errorCode=0, m_errorText=], "
                           "m_byMutualRoomsUserPicturesChecksum="
                           "da39a3ee5e6b4b0d3255bfef95601890afd80709, "
                           "m_allUserPicturesChecksum=da39a3ee5e6b4b0d3255bfef95601890afd80709]"));
}

TEST(UserPictureMessagesTest, PictureResponseStatus) {
  // Values 0 to 2 map to a status directly. Unknown ones, such as 5 and -1, are logged and become
  // StatusNotModified, and the rest of the message is kept.
  const struct {
    qint8 value;
    UserPictureResponse::Status status;
    const char *log;
  } rows[] = {
      {0, UserPictureResponse::StatusNotFound, nullptr},
      {1, UserPictureResponse::StatusNotModified, nullptr},
      {2, UserPictureResponse::CreatedOrUpdated, nullptr},
      {5, UserPictureResponse::StatusNotModified, "Unexpected statusValue: 5"},
      {-1, UserPictureResponse::StatusNotModified, "Unexpected statusValue: -1"},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(int(row.value));
    ArgList args;
    args.addInt32(2);
    args.addInt8(row.value);
    args.addInt64(7);
    args.addByteArray(QByteArray());
    LogCapture capture;
    const UserPictureResponse read = UserPictureResponse::fromArgs(args);
    EXPECT_FALSE(read.isNull());
    EXPECT_EQ(read.status(), row.status);
    // A row without a log text requires that nothing was logged, so the known values also check
    // for stray lines.
    EXPECT_EQ(capture.texts(), row.log ? QStringList{row.log} : QStringList());
  }

  LogCapture capture;
  EXPECT_EQ(UserPictureResponse().status(), UserPictureResponse::StatusNotModified);
  EXPECT_EQ(
      UserPictureResponse(2, UserPictureResponse::StatusNotModified, 7, UserPicture()).toString(),
      QStringLiteral("UserPictureResponse[m_requestId=2, m_error=ResponseError["
                     "m_errorCode=0, m_errorText=], displayName(m_status)=StatusNotModified, "
                     "m_userId=7, m_userPicture=%1]")
          .arg(UserPicture().toString()));
  // This must come before the next call, because displayName logs a line for a value it does not
  // know and the same capture is still in use.
  EXPECT_TRUE(capture.isEmpty());
  // An unknown status is printed as its number, so the text stays usable next to the logged line.
  EXPECT_EQ(UserPictureResponse::displayName(static_cast<UserPictureResponse::Status>(7)),
            QStringLiteral("7"));
  EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{QStringLiteral("Unexpected status: 7")});
}

TEST(UserPictureMessagesTest, UnreadablePictureFormIsAReadFailure) {
  // These bytes are not empty and not a readable picture. An empty item, by contrast, is accepted
  // as the null picture, as the round trip test shows.
  const QByteArray broken = QByteArray::fromHex("ffffffff");
  ArgList response;
  response.addInt32(2);
  // The status value 2 is a known one, so the picture item is the sole cause of the failure.
  response.addInt8(2);
  response.addInt64(7);
  response.addByteArray(broken);
  ArgList event;
  event.addByteArray(broken);

  LogCapture capture;
  EXPECT_EQ(UserPictureResponse::fromArgs(response), UserPictureResponse());
  // A new spell for the second message, whose lines are of the same kinds.
  QStringList lines = capture.texts(QtCriticalMsg);
  capture.clear();
  EXPECT_EQ(UserPictureChangedEvent::fromArgs(event), UserPictureChangedEvent());
  lines += capture.texts(QtCriticalMsg);
  // The form's own line, then the message's.
  ASSERT_EQ(lines.size(), 4);
  // Each read logs two lines, so the messages' own lines are at 1 and 3. The lines at 0 and 2 come
  // from the picture form, and their wording is left open here.
  EXPECT_EQ(lines[1], wrongArgs(response));
  EXPECT_EQ(lines[3], wrongArgs(event));
}

// The body gives the number of pairs first and then the pairs as a flat run of items: id,
// thumbnail, id, thumbnail. The rows set the count against the pairs really present.
TEST(UserPictureMessagesTest, ThumbnailsResponseReadsItsInlineCount) {
  struct Pair {
    qint64 userId;
    QByteArray thumbnail;
  };
  // The count decides how many pairs are read. With a count of 1 and two pairs, the second pair is
  // ignored; with 3 and two pairs, the body runs out and the message is null. Zero and negative
  // counts give an empty map without a log line. The huge count with one pair must end as a plain
  // read failure.
  const struct {
    const char *name;
    qint32 count;
    QList<Pair> pairs;
    std::optional<Thumbnails> expected;  // nullopt: the null message
  } rows[] = {
      {"later duplicate wins", 2, {{7, "A"}, {7, "B"}}, Thumbnails{{7, "B"}}},
      {"more counted than present", 3, {{7, "A"}, {8, "B"}}, std::nullopt},
      {"fewer counted than present", 1, {{7, "A"}, {8, "B"}}, Thumbnails{{7, "A"}}},
      {"zero", 0, {{7, "A"}}, Thumbnails{}},
      {"negative", -4, {{7, "A"}}, Thumbnails{}},
      {"huge", std::numeric_limits<qint32>::max(), {{7, "A"}}, std::nullopt},
      {"empty thumbnail", 1, {{7, QByteArray()}}, Thumbnails{{7, QByteArray()}}},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    ArgList args;
    args.addInt32(11);
    args.addInt32(row.count);
    // The pairs are written as the row lists them, whatever the count says, which is how the two
    // get out of step.
    for (const Pair &pair : row.pairs) {
      args.addInt64(pair.userId);
      args.addByteArray(pair.thumbnail);
    }
    LogCapture capture;
    const UserThumbnailsResponse read = UserThumbnailsResponse::fromArgs(args);
    if (row.expected) {
      EXPECT_EQ(read, UserThumbnailsResponse(11, *row.expected));
      EXPECT_TRUE(capture.isEmpty());
    } else {
      EXPECT_EQ(read, UserThumbnailsResponse());
      EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{wrongArgs(args)});
    }
  }

  // Written in user-id order, counted by the entries held.
  ArgList expected;
  // The message is given user 7 before user 3, but the map sorts by id, so 3 is written first. The
  // count 2 is the number of entries in the map.
  expected.addInt32(11);
  expected.addInt32(2);
  expected.addInt64(3);
  expected.addByteArray("three");
  expected.addInt64(7);
  expected.addByteArray("B");
  EXPECT_EQ(UserThumbnailsResponse(11, {{7, "B"}, {3, "three"}}).toArgs().toByteArray(),
            expected.toByteArray());

  // The count is right, but the id is a byte array holding the character 7 and not a 64-bit
  // integer. One bad pair makes the whole message null.
  ArgList mistypedPair;
  mistypedPair.addInt32(11);
  mistypedPair.addInt32(1);
  mistypedPair.addByteArray("7");
  mistypedPair.addByteArray("A");
  LogCapture capture;
  EXPECT_TRUE(UserThumbnailsResponse::fromArgs(mistypedPair).isNull());
  EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{wrongArgs(mistypedPair)});
}

TEST(UserPictureMessagesTest, SetUserPictureRequestIgnoresPropertiesAndHidesTheImage) {
  ArgList args;
  args.addInt32(5);
  args.addInt64(7);
  args.addByteArray(QByteArray(1234, 'i'));
  // The properties item holds bytes that are no part of the result: they are not checked, not
  // logged and not kept.
  args.addByteArray(QByteArray::fromHex("0102030405"));
  LogCapture capture;
  const SetUserPictureRequest read = SetUserPictureRequest::fromArgs(args);
  EXPECT_FALSE(read.isNull());
  EXPECT_EQ(read, SetUserPictureRequest(5, 7, QByteArray(1234, 'i'), UserPictureProperties()));
  ArgList rewritten;
  // Goes through the bytes and back, so the check sees what would really be sent.
  ASSERT_TRUE(ArgList::fromByteArray(read.toArgs().toByteArray(), &rewritten));
  // The variable starts filled, so finding it empty afterwards shows that the item at index 3 was
  // read and is empty.
  QByteArray properties("not empty");
  ASSERT_TRUE(rewritten.getByteArray(3, &properties));
  EXPECT_TRUE(properties.isEmpty());
  EXPECT_EQ(read.toString(),
            QStringLiteral("SetUserPictureRequest[m_userId=7, m_userPictureData.size()=1234, "
                           "m_userPictureProperties=%1]")
                .arg(UserPictureProperties().toString()));
  EXPECT_TRUE(capture.isEmpty());

  // The content of the properties item does not matter, but the item has to be there. Without it
  // the request is null.
  ArgList threeItems;
  threeItems.addInt32(5);
  threeItems.addInt64(7);
  threeItems.addByteArray(QByteArray());
  EXPECT_EQ(SetUserPictureRequest::fromArgs(threeItems), SetUserPictureRequest());
  EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{wrongArgs(threeItems)});
}

TEST(UserPictureMessagesTest, OnlyTheSettingRequestHasAnErrorResponse) {
  const ResponseError refused(QStringLiteral("Access denied"));
  LogCapture capture;
  const auto response = NetworkMessage::createErrorResponse(
      SetUserPictureRequest(12, 7, QByteArray("x"), UserPictureProperties()), refused);
  const auto *typed = dynamic_cast<const SetUserPictureResponse *>(response.get());
  // The cast gives null for a wrong type as well as for a missing response, so this one check
  // guards the dereference below in both cases.
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(*typed, SetUserPictureResponse(12, refused));
  EXPECT_TRUE(
      NetworkMessage::createErrorResponse(UserPicturesChecksumRequest(1), refused).isNull());
  EXPECT_TRUE(NetworkMessage::createErrorResponse(UserPictureRequest(1, 2, 3), refused).isNull());
  EXPECT_TRUE(NetworkMessage::createErrorResponse(UserThumbnailsRequest(1, {2}), refused).isNull());
  EXPECT_TRUE(capture.isEmpty());

  // The shared reading keeps the class's own fromArgs as the place of its log line.
  SetUserPictureResponse::fromArgs(ArgList());
  // An empty body cannot supply even the request id, so the read fails and logs one line. The
  // capture was checked to be empty just before, so that line is message 0.
  ASSERT_EQ(capture.messages().size(), 1);
  EXPECT_THAT(capture.messages()[0].function.toStdString(),
              testing::HasSubstr("SetUserPictureResponse::fromArgs"));
}

// Calls toByteArray with compression allowed and compares the first two bytes, which differ
// between a plain and a compressed message.
TEST(UserPictureMessagesTest, ImageTypesStayPlainWithCompressionAllowed) {
  // A mebibyte of one repeated letter shrinks very well. If an image message stays plain, the
  // reason is its type and not the size or content of the data.
  const QByteArray mebibyte(1024 * 1024, 'z');
  const UserPicture big(7, mebibyte, UserPictureProperties(), 1, 2);
  const auto firstTwo = [](const NetworkMessage &message) {
    return message.toByteArray(true).first(2);
  };
  LogCapture capture;
  EXPECT_EQ(firstTwo(UserPictureResponse(1, UserPictureResponse::CreatedOrUpdated, 7, big)),
            QByteArray::fromHex("1400"));
  EXPECT_EQ(firstTwo(UserPictureChangedEvent(big)), QByteArray::fromHex("8400"));
  EXPECT_EQ(firstTwo(SetUserPictureRequest(1, 7, mebibyte, UserPictureProperties())),
            QByteArray::fromHex("b000"));
  EXPECT_EQ(firstTwo(UserThumbnailsResponse(1, {{7, mebibyte}})), QByteArray::fromHex("d100"));
  // A compressible type of the same size is compressed: the mark comes first.
  EXPECT_EQ(firstTwo(UserPicturesChecksumResponse(1, mebibyte, QByteArray())),
            QByteArray::fromHex("007f"));
  EXPECT_TRUE(capture.isEmpty());
}

}  // namespace

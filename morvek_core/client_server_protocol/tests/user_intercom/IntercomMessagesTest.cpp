/*
 * Checks the messages that carry intercom summaries: a user id with four lists of ids. Lists
 * arrive in any order and with duplicates, become sorted sets when read, and are written back in
 * that form. The tests build bodies item by item with argsOf or addGroup, pass them to fromArgs
 * and compare objects, bytes or printed text. A body that does not fit gives the null message as a
 * whole, without the part that was readable.
 */
#include <gmock/gmock.h>

#include "LogCapture.h"
#include "core/MessageRoundTrip.h"
#include "core/NetworkMessage.h"
#include "user_intercom/SetUserIntercomSummaryRequest.h"
#include "user_intercom/SetUserIntercomSummaryResponse.h"
#include "user_intercom/UserIntercomSummariesRequest.h"
#include "user_intercom/UserIntercomSummariesResponse.h"
#include "user_intercom/UserIntercomSummaryChangedEvent.h"

namespace {

using namespace client_server_protocol;
using test_support::LogCapture;
using Ids = QList<qint64>;

// The order of the lists is receive audio, stream audio, receive camera, stream camera. Lists left
// out are empty, so a test names just those up to the last one it needs.
UserIntercomSummary summary(qint64 userId, const Ids &receiveAudio, const Ids &streamAudio = {},
                            const Ids &receiveCamera = {}, const Ids &streamCamera = {}) {
  return UserIntercomSummary(userId, FlatSet<qint64>(receiveAudio), FlatSet<qint64>(streamAudio),
                             FlatSet<qint64>(receiveCamera), FlatSet<qint64>(streamCamera));
}

// The five items of one summary group, lists as given.
void addGroup(ArgList &args, qint64 userId, const Ids &a, const Ids &b, const Ids &c,
              const Ids &d) {
  // The lists go in unchanged, with their order and duplicates, because building FlatSets here
  // would hide what the reader has to do.
  args.addInt64(userId);
  for (const Ids &ids : {a, b, c, d}) {
    args.addInt64List(ids);
  }
}

TEST(IntercomMessagesTest, RoundTripsAndClones) {
  expectRoundTripsAndClones(SetUserIntercomSummaryRequest(2, FlatSet<qint64>(Ids{1, 4}), FlatSet<qint64>(),
                                                 FlatSet<qint64>(Ids{4}), FlatSet<qint64>(Ids{9})));
  expectRoundTripsAndClones(SetUserIntercomSummaryResponse(2, ResponseError("refused")));
  expectRoundTripsAndClones(UserIntercomSummariesRequest(3));
  expectRoundTripsAndClones(UserIntercomSummariesResponse(3, {}));
  expectRoundTripsAndClones(
      UserIntercomSummariesResponse(3, {summary(9, {1}, {2}), summary(4, {}, {}, {3})}));
  expectRoundTripsAndClones(UserIntercomSummaryChangedEvent(summary(9, {1, 2}, {2}, {5}, {6})));
}

TEST(IntercomMessagesTest, RoomListsBecomeSets) {
  LogCapture capture;
  // The four lists cover the cases of interest: unsorted {3, 1}, unsorted with a duplicate {7, 2,
  // 7}, empty, and nothing but duplicates {5, 5}. The item type follows the argument, so the plain
  // 2 becomes the 32-bit request id.
  const SetUserIntercomSummaryRequest request =
      SetUserIntercomSummaryRequest::fromArgs(argsOf(2, Ids{3, 1}, Ids{7, 2, 7}, Ids{}, Ids{5, 5}));
  EXPECT_EQ(request.talkToRoomIds().list(), Ids({2, 7}));
  // Writing the request does not give back the bytes that were read: the lists go out as {1, 3},
  // {2, 7}, {} and {5}.
  EXPECT_EQ(request.toArgs().toByteArray(),
            argsOf(2, Ids{1, 3}, Ids{2, 7}, Ids{}, Ids{5}).toByteArray());
  EXPECT_EQ(request.toString(),
            "SetUserIntercomSummaryRequest[requestId()=2, m_listenInRoomIds={1,3}, "
            "m_talkToRoomIds={2,7}, m_watchVideoInRoomIds={}, m_streamVideoToRoomIds={5}]");

  // The event has no request id; its body starts with the user id of the single group.
  ArgList event;
  addGroup(event, 9, {4, 4, 1}, {}, {8, 2}, {});
  EXPECT_EQ(UserIntercomSummaryChangedEvent::fromArgs(event).userIntercomSummary(),
            summary(9, {1, 4}, {}, {2, 8}));
  EXPECT_TRUE(capture.isEmpty());
}

// The groups follow the request id without a count, so the reader takes groups of five items until
// the body ends. Ids inside a list are sorted, but the groups stay in wire order, here 9 before 4.
TEST(IntercomMessagesTest, SummariesKeepWireOrderAndFailWhole) {
  LogCapture capture;
  ArgList two = argsOf(3);
  addGroup(two, 9, {2, 1}, {}, {}, {});
  addGroup(two, 4, {}, {}, {}, {6});
  const UserIntercomSummariesResponse read = UserIntercomSummariesResponse::fromArgs(two);
  EXPECT_EQ(read,
            UserIntercomSummariesResponse(3, {summary(9, {1, 2}), summary(4, {}, {}, {}, {6})}));
  EXPECT_FALSE(read.error().isError());
  // No error item on the way out either.
  ArgList written = argsOf(3);
  addGroup(written, 9, {1, 2}, {}, {}, {});
  addGroup(written, 4, {}, {}, {}, {6});
  EXPECT_EQ(read.toArgs().toByteArray(), written.toByteArray());

  // A body with the request id alone is a valid answer with no summaries, which differs from the
  // null message.
  const UserIntercomSummariesResponse empty = UserIntercomSummariesResponse::fromArgs(argsOf(3));
  EXPECT_FALSE(empty.isNull());
  EXPECT_TRUE(empty.userIntercomSummaries().isEmpty());
  EXPECT_TRUE(capture.isEmpty());

  // A second group of three items only.
  ArgList cutShort = argsOf(3);
  // The body holds a whole group and then three of the five items of the next. The good group for
  // user 9 is not returned; the whole message is null.
  addGroup(cutShort, 9, {}, {}, {}, {});
  cutShort.addInt64(5);
  cutShort.addInt64List({});
  cutShort.addInt64List({});
  expectWrongArgs<UserIntercomSummariesResponse>(cutShort);
  expectWrongArgs<UserIntercomSummariesResponse>(argsOf(3, qint64(4), Ids{}, Ids{}));
  // A 64-bit request id is refused, since the item type has to match and not just the value.
  expectWrongArgs<UserIntercomSummariesResponse>(argsOf(qint64(3)));
  // An error item where the first group belongs is a mistyped item, not an error.
  expectWrongArgs<UserIntercomSummariesResponse>(argsOf(3, QByteArray()));
}

TEST(IntercomMessagesTest, MalformedBodiesGiveTheNullMessage) {
  // The bodies fail for different reasons: a list too few, a list of 16-bit numbers, a text in
  // place of the error item, or an id of the wrong width. In the last one the plain 9 is written
  // with 32 bits while the event expects a 64-bit user id.
  expectWrongArgs<SetUserIntercomSummaryRequest>(argsOf(2, Ids{}, Ids{}, Ids{}));
  expectWrongArgs<SetUserIntercomSummaryRequest>(argsOf(2, Ids{}, Ids{}, Ids{}, QList<qint16>{}));
  expectWrongArgs<SetUserIntercomSummaryResponse>(argsOf(2, QString()));
  expectWrongArgs<UserIntercomSummariesRequest>(argsOf(qint64(2)));
  expectWrongArgs<UserIntercomSummaryChangedEvent>(argsOf(qint64(9), Ids{}, Ids{}, Ids{}));
  expectWrongArgs<UserIntercomSummaryChangedEvent>(argsOf(9, Ids{}, Ids{}, Ids{}, Ids{}));

  LogCapture capture;
  // Items beyond those the class reads are ignored without a log line. The summaries response
  // cannot be that lenient, because there further items count as another group.
  EXPECT_EQ(UserIntercomSummariesRequest::fromArgs(argsOf(3, qint64(1), QString("x"))),
            UserIntercomSummariesRequest(3));
  EXPECT_TRUE(capture.isEmpty());
}

TEST(IntercomMessagesTest, TextFormsAndErrorResponses) {
  EXPECT_EQ(UserIntercomSummaryChangedEvent().toString(), "UserIntercomSummaryChangedEvent[Null]");
  EXPECT_EQ(UserIntercomSummariesRequest(3).toString(),
            "UserIntercomSummariesRequest[requestId()=3]");
  const UserIntercomSummary nine = summary(9, {1});
  const UserIntercomSummary four = summary(4, {});
  // The summaries are joined by a comma and a space in the order given, with no brackets around
  // the list.
  EXPECT_EQ(UserIntercomSummariesResponse(3, {nine, four}).toString(),
            "UserIntercomSummariesResponse[m_requestId=3, m_error=ResponseError[m_errorCode=0, "
            "m_errorText=], m_userIntercomSummaries=" +
                nine.toString() + ", " + four.toString() + "]");
  EXPECT_EQ(UserIntercomSummaryChangedEvent(nine).toString(),
            "UserIntercomSummaryChangedEvent[m_userIntercomSummary=" + nine.toString() + "]");

  const ResponseError refused(QStringLiteral("Access denied"));
  const auto response = NetworkMessage::createErrorResponse(
      SetUserIntercomSummaryRequest(2, {}, {}, {}, {}), refused);
  // Ends the test on a wrong type or a null result, so the dereference on the next line is reached
  // with a valid pointer.
  ASSERT_NE(dynamic_cast<const SetUserIntercomSummaryResponse *>(response.get()), nullptr);
  EXPECT_EQ(response->error(), refused);
  EXPECT_TRUE(
      NetworkMessage::createErrorResponse(UserIntercomSummariesRequest(3), refused).isNull());
}

}  // namespace

/*
 * Checks how the nudge request, response and event are encoded, decoded, cloned and printed, and
 * which response answers a refused request. The decoding tests hand-build argument lists and pass
 * them to fromArgs, with a LogCapture around readings that must succeed silently.
 */
#include <gmock/gmock.h>

#include "LogCapture.h"
#include "core/MessageRoundTrip.h"
#include "core/NetworkMessage.h"
#include "nudge/NudgeEvent.h"
#include "nudge/SendNudgeRequest.h"
#include "nudge/SendNudgeResponse.h"

namespace {

using namespace client_server_protocol;
using test_support::LogCapture;

TEST(NudgeMessagesTest, RoundTripsAndClones) {
  expectRoundTripsAndClones(SendNudgeRequest(2, 12, FlatSet<qint64>(QList<qint64>{5, 12})));
  expectRoundTripsAndClones(SendNudgeRequest(2, 12, FlatSet<qint64>()));
  expectRoundTripsAndClones(SendNudgeResponse(2, ResponseError()));
  expectRoundTripsAndClones(SendNudgeResponse(2, ResponseError("refused")));
  expectRoundTripsAndClones(NudgeEvent(12, 7));
}

TEST(NudgeMessagesTest, UsersAreASortedSetOfDistinctIds) {
  LogCapture capture;
  // The ids arrive unsorted with 12 twice and are held as {5,12}, so toArgs writes a shorter list
  // than the one read.
  const SendNudgeRequest read =
      SendNudgeRequest::fromArgs(argsOf(2, qint64(12), QList<qint64>{12, 5, 12}));
  EXPECT_EQ(read.userIds().list(), QList<qint64>({5, 12}));
  EXPECT_EQ(read.toArgs().toByteArray(), argsOf(2, qint64(12), QList<qint64>{5, 12}).toByteArray());
  EXPECT_EQ(read.toString(), "SendNudgeRequest[requestId()=2, m_roomId=12, m_userIds={5,12}]");
  // An empty id list is a valid body, unlike a missing one, which the next test rejects.
  const SendNudgeRequest none = SendNudgeRequest::fromArgs(argsOf(2, qint64(12), QList<qint64>{}));
  EXPECT_FALSE(none.isNull());
  EXPECT_TRUE(none.userIds().isEmpty());
  EXPECT_TRUE(capture.isEmpty());
}

TEST(NudgeMessagesTest, MalformedBodiesGiveTheNullMessage) {
  expectWrongArgs<SendNudgeRequest>(argsOf(2, qint64(12)));
  // Item widths matter: the bare 12 is an int, but the room id must be a qint64.
  expectWrongArgs<SendNudgeRequest>(argsOf(2, 12, QList<qint64>{5}));
  expectWrongArgs<SendNudgeResponse>(argsOf(2, qint64(0)));
  expectWrongArgs<NudgeEvent>(argsOf(qint64(12)));
  expectWrongArgs<NudgeEvent>(argsOf(qint64(12), qint32(7)));

  LogCapture capture;
  // A surplus third item is ignored without a log line.
  EXPECT_EQ(NudgeEvent::fromArgs(argsOf(qint64(12), qint64(7), qint64(1))), NudgeEvent(12, 7));
  EXPECT_TRUE(capture.isEmpty());
}

TEST(NudgeMessagesTest, TextFormsAndErrorResponse) {
  EXPECT_EQ(NudgeEvent(12, 7).toString(), "NudgeEvent[m_roomId=12, m_senderUserId=7]");
  EXPECT_EQ(NudgeEvent().toString(), "NudgeEvent[Null]");
  EXPECT_EQ(SendNudgeResponse(2, ResponseError()).toString(),
            "SendNudgeResponse[m_requestId=2, m_error=ResponseError[m_errorCode=0, "
            "m_errorText=]]");

  const ResponseError refused(QStringLiteral("Access denied"));
  const auto response = NetworkMessage::createErrorResponse(
      SendNudgeRequest(2, 12, FlatSet<qint64>(QList<qint64>{5})), refused);
  // The assertion ends the test on a wrong type, which makes the static_cast below valid.
  ASSERT_NE(dynamic_cast<const SendNudgeResponse *>(response.get()), nullptr);
  EXPECT_EQ(*static_cast<const SendNudgeResponse *>(response.get()), SendNudgeResponse(2, refused));
}

}  // namespace

/*
 * Exercises the presence messages: queries and changes of user statuses, the idle flag, and the
 * responses to them. Valid messages go through a round trip and have their texts compared, while
 * bodies with a wrong, missing or odd item go through a table that states the outcome and the log
 * lines expected. The tests also fix how requested ids are normalised and where an empty value
 * differs from a null message.
 */
#include <gmock/gmock.h>

#include "LogCapture.h"
#include "core/MessageRoundTripChecks.h"
#include "core/NetworkMessage.h"
#include "presence_status/PresenceStatusChangedEvent.h"
#include "presence_status/PresenceStatusesRequest.h"
#include "presence_status/PresenceStatusesResponse.h"
#include "presence_status/SetIdleStateRequest.h"
#include "presence_status/SetIdleStateResponse.h"
#include "presence_status/SetPresenceStatusRequest.h"
#include "presence_status/SetPresenceStatusResponse.h"

namespace {

using namespace client_server_protocol;
using test_support::LogCapture;
using PresenceMap = QMap<qint64, PresenceStatus>;

// The entries are given with 7 first, but a QMap iterates in key order, which is why the expected
// texts list user 5 before user 7.
const PresenceMap kTwoUsers{{7, PresenceStatus::Away}, {5, PresenceStatus::Available}};

TEST(PresenceMessagesTest, EveryClassRoundTripsAndClones) {
  const ResponseError refused(QStringLiteral("Access denied"));
  // The ids are unsorted and repeated on purpose. The constructor already brings them to {3, 9},
  // so the message read back can equal the one written.
  expectRoundTripsAndClones(PresenceStatusesRequest(3, {9, 3, 9}));
  expectRoundTripsAndClones(PresenceStatusesRequest(3, {}));
  expectRoundTripsAndClones(PresenceStatusesResponse(3, kTwoUsers));
  expectRoundTripsAndClones(PresenceStatusChangedEvent(kTwoUsers));
  // An event with an empty map is a valid message, not the null one.
  expectRoundTripsAndClones(PresenceStatusChangedEvent(PresenceMap()));
  expectRoundTripsAndClones(SetIdleStateRequest(4, true));
  expectRoundTripsAndClones(SetIdleStateResponse(4, refused));
  expectRoundTripsAndClones(SetPresenceStatusRequest(5, PresenceStatus::BusyMeeting));
  expectRoundTripsAndClones(SetPresenceStatusResponse(5, refused));
}

TEST(PresenceMessagesTest, TheRequestedIdsAreAscendingAndUnique) {
  ArgList requestIdOnly;
  requestIdOnly.addInt32(3);
  ArgList withIds = requestIdOnly;
  withIds.addInt64List({9, 3, 9});
  LogCapture capture;
  // A body with no id list at all reads as a request with an empty list and is not malformed.
  const PresenceStatusesRequest all = PresenceStatusesRequest::fromArgs(requestIdOnly);
  EXPECT_FALSE(all.isNull());
  EXPECT_TRUE(all.userIds().isEmpty());
  const PresenceStatusesRequest read = PresenceStatusesRequest::fromArgs(withIds);
  // Sorting and removing duplicates turn {9, 3, 9} into {3, 9}.
  EXPECT_EQ(read.userIds(), QList<qint64>({3, 9}));
  EXPECT_EQ(read.toString(),
            QStringLiteral("PresenceStatusesRequest[requestId()=3, m_userIds={3,9}]"));
  // A request built in the server (the web API builds them) holds the same normal form.
  EXPECT_EQ(PresenceStatusesRequest(3, {9, 3, 9}), read);
  // Ids already in order still lose their duplicate: {3, 3, 4} becomes {3, 4}, so a check for
  // sortedness alone would not be enough to skip the clean-up.
  EXPECT_EQ(PresenceStatusesRequest(3, {3, 3, 4}).userIds(), QList<qint64>({3, 4}));
  // A negative id is neither dropped nor moved behind the positive ones, as the order is that of
  // signed numbers.
  EXPECT_EQ(PresenceStatusesRequest(3, {-1, 3, 4}).userIds(), QList<qint64>({-1, 3, 4}));
  EXPECT_TRUE(capture.isEmpty());
}

TEST(PresenceMessagesTest, PresenceMapTexts) {
  EXPECT_EQ(PresenceStatusChangedEvent(kTwoUsers).toString(),
            QStringLiteral("PresenceStatusChangedEvent[m_presenceStatuses={5:Available, 7:Away}]"));
  // The default event prints a null mark, while the event with an empty map prints empty braces,
  // so a log can tell them apart.
  EXPECT_EQ(PresenceStatusChangedEvent().toString(),
            QStringLiteral("PresenceStatusChangedEvent[Null]"));
  EXPECT_EQ(PresenceStatusChangedEvent(PresenceMap()).toString(),
            QStringLiteral("PresenceStatusChangedEvent[m_presenceStatuses={}]"));
  EXPECT_EQ(
      PresenceStatusesResponse(3, kTwoUsers).toString(),
      QStringLiteral("PresenceStatusesResponse[m_requestId=3, m_error=ResponseError["
                     "m_errorCode=0, m_errorText=], m_presenceStatuses={5:Available, 7:Away}]"));
  // The null response prints its mark and its empty map as well, unlike the null event above.
  EXPECT_EQ(PresenceStatusesResponse().toString(),
            QStringLiteral("PresenceStatusesResponse[Null, m_presenceStatuses={}]"));
  EXPECT_EQ(
      SetPresenceStatusRequest(5, PresenceStatus::Sleeping).toString(),
      QStringLiteral("SetPresenceStatusRequest[requestId()=5, m_presenceStatus.name()=Sleeping]"));
  EXPECT_EQ(SetIdleStateRequest(4, true).toString(),
            QStringLiteral("SetIdleStateRequest[requestId()=4, m_isIdleState=true]"));
}

TEST(PresenceMessagesTest, BodiesThatDoNotReadAndCodesThatAreUnknown) {
  // Each bad body starts from the encoding of a valid message, so the items before the altered
  // last one keep their proper types.
  const auto mistyped = [](const NetworkMessage &message) {
    return withMistypedLast(message.toArgs());
  };
  const ArgList requestArgs = mistyped(PresenceStatusesRequest(3, {1}));
  const ArgList responseArgs = mistyped(PresenceStatusesResponse(3, kTwoUsers));
  const ArgList eventArgs = mistyped(PresenceStatusChangedEvent(kTwoUsers));
  const ArgList idleArgs = mistyped(SetIdleStateRequest(4, true));
  const ArgList idleResponseArgs = mistyped(SetIdleStateResponse(4, ResponseError()));
  const ArgList statusArgs = mistyped(SetPresenceStatusRequest(5, PresenceStatus::Away));
  const ArgList statusResponseArgs = mistyped(SetPresenceStatusResponse(5, ResponseError()));
  // The code has the right type but 4 names no status. Such a request is still read: it logs the
  // value and holds Undefined instead of becoming null.
  ArgList unknownCode;
  unknownCode.addInt32(5);
  unknownCode.addInt8(4);
  // Ten bytes: one record of nine and a stray byte.
  ArgList tenBytes;
  // The first eight bytes are the little-endian id 5, the ninth is the code 2 for Available, and
  // the tenth is left over. The whole record is kept and the stray byte is dropped without a log
  // line.
  tenBytes.addByteArray(QByteArray::fromHex("05000000000000000203"));
  // The request id alone is not enough for this response, whereas the request for statuses may
  // omit its list.
  ArgList responseWithoutMap;
  responseWithoutMap.addInt32(3);
  // A row gives a label, the reader, the body, whether the result must be null, the expected log
  // lines and the function that logs the rejection. That function is nullptr in the two rows where
  // the body is still accepted.
  expectReadCases({
      {"statuses request",
       readerOf<PresenceStatusesRequest>(),
       requestArgs,
       true,
       {wrongArgsLine(requestArgs)},
       "PresenceStatusesRequest::fromArgs"},
      {"statuses response",
       readerOf<PresenceStatusesResponse>(),
       responseArgs,
       true,
       {wrongArgsLine(responseArgs)},
       "PresenceStatusesResponse::fromArgs"},
      {"statuses response without its map",
       readerOf<PresenceStatusesResponse>(),
       responseWithoutMap,
       true,
       {wrongArgsLine(responseWithoutMap)},
       "PresenceStatusesResponse::fromArgs"},
      {"changed event",
       readerOf<PresenceStatusChangedEvent>(),
       eventArgs,
       true,
       {wrongArgsLine(eventArgs)},
       "PresenceStatusChangedEvent::fromArgs"},
      {"changed event of ten bytes",
       readerOf<PresenceStatusChangedEvent>(),
       tenBytes,
       false,
       {},
       nullptr},
      {"idle request",
       readerOf<SetIdleStateRequest>(),
       idleArgs,
       true,
       {wrongArgsLine(idleArgs)},
       "SetIdleStateRequest::fromArgs"},
      {"idle response",
       readerOf<SetIdleStateResponse>(),
       idleResponseArgs,
       true,
       {wrongArgsLine(idleResponseArgs)},
       "SetIdleStateResponse::fromArgs"},
      {"status request",
       readerOf<SetPresenceStatusRequest>(),
       statusArgs,
       true,
       {wrongArgsLine(statusArgs)},
       "SetPresenceStatusRequest::fromArgs"},
      {"status request, unknown code",
       readerOf<SetPresenceStatusRequest>(),
       unknownCode,
       false,
       {QStringLiteral("Unexpected intValue: 4")},
       nullptr},
      {"status response",
       readerOf<SetPresenceStatusResponse>(),
       statusResponseArgs,
       true,
       {wrongArgsLine(statusResponseArgs)},
       "SetPresenceStatusResponse::fromArgs"},
  });
  LogCapture capture;
  // The table covers null results and logs, so the values held after the two tolerated bodies are
  // compared separately here.
  EXPECT_EQ(SetPresenceStatusRequest::fromArgs(unknownCode).presenceStatus(),
            PresenceStatus::Undefined);
  EXPECT_EQ(PresenceStatusChangedEvent::fromArgs(tenBytes).presenceStatuses(),
            (PresenceMap{{5, PresenceStatus::Available}}));
}

TEST(PresenceMessagesTest, ErrorResponsesOfTheSetRequestsOnly) {
  const ResponseError refused(QStringLiteral("Access denied"));
  LogCapture capture;
  // The ids 6 and 7 differ between the two requests, so each response is shown to take the id from
  // its own request.
  const auto idle = NetworkMessage::createErrorResponse(SetIdleStateRequest(6, true), refused);
  ASSERT_NE(dynamic_cast<const SetIdleStateResponse *>(idle.get()), nullptr);
  EXPECT_EQ(*static_cast<const SetIdleStateResponse *>(idle.get()),
            SetIdleStateResponse(6, refused));
  const auto status = NetworkMessage::createErrorResponse(
      SetPresenceStatusRequest(7, PresenceStatus::Away), refused);
  ASSERT_NE(dynamic_cast<const SetPresenceStatusResponse *>(status.get()), nullptr);
  EXPECT_EQ(*static_cast<const SetPresenceStatusResponse *>(status.get()),
            SetPresenceStatusResponse(7, refused));
  // The query for statuses has no error response, so the result is null and nothing is logged
  // about it.
  EXPECT_TRUE(
      NetworkMessage::createErrorResponse(PresenceStatusesRequest(8, {}), refused).isNull());
  EXPECT_TRUE(capture.isEmpty());
}

}  // namespace

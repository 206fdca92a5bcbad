/*
 * Checks the user session messages: the list of a user's sessions, the deletion of one, and the
 * events for a created, deleted or changed session. Valid messages go through
 * expectRoundTripsAndClones. Bodies that are spoiled or cut short go through a table that pairs
 * each reader with the log lines it has to give. The remaining tests fix the text forms and show
 * which request createErrorResponse has an answer for.
 */
#include <gmock/gmock.h>

#include "LogCapture.h"
#include "core/MessageRoundTripChecks.h"
#include "core/NetworkMessage.h"
#include "user_session/DeleteUserSessionRequest.h"
#include "user_session/DeleteUserSessionResponse.h"
#include "user_session/UserSessionCreatedEvent.h"
#include "user_session/UserSessionDeletedEvent.h"
#include "user_session/UserSessionInfoChangedEvent.h"
#include "user_session/UserSessionInfosRequest.h"
#include "user_session/UserSessionInfosResponse.h"

namespace {

using namespace client_server_protocol;
using test_support::LogCapture;

const QByteArray kHash = QByteArray::fromHex("00112233445566778899aabbccddeeff");
const QString kHashHex = QStringLiteral("00112233445566778899aabbccddeeff");

// The tag fills the 16 bytes of the first value, so infos with different tags differ in that value
// alone. The second value is too large for 32 bits and needs the qint64 that the reader looks for
// at index 1.
UserSessionInfo sessionInfo(char tag) {
  return UserSessionInfo(QByteArray(16, tag), 1700000000000, 0x7f000001, ClientType::Android);
}

TEST(UserSessionMessagesTest, EveryClassRoundTripsAndClones) {
  const ResponseError refused(QStringLiteral("Access denied"));
  expectRoundTripsAndClones(UserSessionInfosRequest(3, 42));
  expectRoundTripsAndClones(UserSessionInfosResponse(3, ResponseError(), 42, {}));
  // The order b, null, a is deliberate test data: sorting the list or dropping the null info on
  // the way would make the result unequal.
  expectRoundTripsAndClones(UserSessionInfosResponse(
      3, refused, 42, {sessionInfo('b'), UserSessionInfo(), sessionInfo('a')}));
  expectRoundTripsAndClones(DeleteUserSessionRequest(4, kHash));
  expectRoundTripsAndClones(DeleteUserSessionResponse(4, refused));
  expectRoundTripsAndClones(UserSessionCreatedEvent(sessionInfo('c')));
  expectRoundTripsAndClones(UserSessionCreatedEvent(UserSessionInfo()));
  expectRoundTripsAndClones(UserSessionDeletedEvent(kHash));
  expectRoundTripsAndClones(UserSessionInfoChangedEvent(sessionInfo('d')));
}

TEST(UserSessionMessagesTest, BodiesThatDoNotRead) {
  ArgList oneItem;
  oneItem.addInt32(4);
  // Starts from a body that reads and replaces its last item, the session list, with the single
  // byte ff. The item is still a QByteArray, so its type is right and the failure comes from
  // parsing its content.
  ArgList brokenList = UserSessionInfosResponse(3, ResponseError(), 42, {}).toArgs();
  brokenList.removeLast();
  brokenList.addByteArray(QByteArray::fromHex("ff"));
  ArgList emptyInfo;
  emptyInfo.addByteArray(QByteArray());
  // An info that ends after its hash. The outer ArgList has the right shape; reading fails one
  // level down, at index 1.
  ArgList shortInfo;
  ArgList infoItems;
  infoItems.addByteArray(kHash);
  shortInfo.addByteArray(infoItems.toByteArray());

  // Spoils the last item alone, so the items before it still have their proper types.
  const auto mistyped = [](const NetworkMessage &message) {
    return withMistypedLast(message.toArgs());
  };
  const ArgList requestArgs = mistyped(UserSessionInfosRequest(3, 42));
  const ArgList responseArgs = mistyped(UserSessionInfosResponse(3, ResponseError(), 42, {}));
  const ArgList deleteArgs = mistyped(DeleteUserSessionRequest(4, kHash));
  const ArgList deletedArgs = mistyped(DeleteUserSessionResponse(4, ResponseError()));
  const ArgList createdArgs = mistyped(UserSessionCreatedEvent(sessionInfo('c')));
  const ArgList hashArgs = mistyped(UserSessionDeletedEvent(kHash));
  const ArgList changedArgs = mistyped(UserSessionInfoChangedEvent(sessionInfo('d')));
  // Where a nested value cannot be read, two lines are expected: the inner reader's first, then
  // the message's own with the outer ArgList. The delete request differs, as a missing hash and a
  // mistyped one both give the same line about index 1 and no "Wrong args" line. The row with the
  // null info is the one body here that reads, so it has false, no lines and no function name.
  expectReadCases({
      {"infos request",
       readerOf<UserSessionInfosRequest>(),
       requestArgs,
       true,
       {wrongArgsLine(requestArgs)},
       "UserSessionInfosRequest::fromArgs"},
      {"infos response",
       readerOf<UserSessionInfosResponse>(),
       responseArgs,
       true,
       {wrongArgsLine(responseArgs)},
       "UserSessionInfosResponse::fromArgs"},
      // The list's own reader logs first, then the message.
      {"infos response, unreadable list",
       readerOf<UserSessionInfosResponse>(),
       brokenList,
       true,
       {quoted("Cannot create ArgList from QByteArray"), wrongArgsLine(brokenList)},
       "UserSessionInfosResponse::fromArgs"},
      // The hash is the reader's text alone.
      {"delete request",
       readerOf<DeleteUserSessionRequest>(),
       deleteArgs,
       true,
       {quoted("Cannot read QByteArray by index 1")},
       "DeleteUserSessionRequest::fromArgs"},
      {"delete request, one item",
       readerOf<DeleteUserSessionRequest>(),
       oneItem,
       true,
       {quoted("Cannot read QByteArray by index 1")},
       "DeleteUserSessionRequest::fromArgs"},
      {"delete response",
       readerOf<DeleteUserSessionResponse>(),
       deletedArgs,
       true,
       {wrongArgsLine(deletedArgs)},
       "DeleteUserSessionResponse::fromArgs"},
      {"created event",
       readerOf<UserSessionCreatedEvent>(),
       createdArgs,
       true,
       {wrongArgsLine(createdArgs)},
       "UserSessionCreatedEvent::fromArgs"},
      {"created event, null info",
       readerOf<UserSessionCreatedEvent>(),
       emptyInfo,
       false,
       {},
       nullptr},
      {"created event, short info",
       readerOf<UserSessionCreatedEvent>(),
       shortInfo,
       true,
       {quoted("Cannot read qint64 by index 1"), wrongArgsLine(shortInfo)},
       "UserSessionCreatedEvent::fromArgs"},
      {"deleted event",
       readerOf<UserSessionDeletedEvent>(),
       hashArgs,
       true,
       {wrongArgsLine(hashArgs)},
       "UserSessionDeletedEvent::fromArgs"},
      {"changed event",
       readerOf<UserSessionInfoChangedEvent>(),
       changedArgs,
       true,
       {wrongArgsLine(changedArgs)},
       "UserSessionInfoChangedEvent::fromArgs"},
  });
  // An empty item is how a null info is written, so the event is read without a log line and holds
  // that null info. Code that takes an event has to allow for this.
  EXPECT_TRUE(UserSessionCreatedEvent::fromArgs(emptyInfo).userSessionInfo().isNull());
}

TEST(UserSessionMessagesTest, TextsShowTheWholeHashAndTheSessionCount) {
  EXPECT_EQ(DeleteUserSessionRequest(4, kHash).toString(),
            QStringLiteral("DeleteUserSessionRequest[requestId()=4, userSessionIdHash=%1]")
                .arg(kHashHex));
  EXPECT_EQ(UserSessionDeletedEvent(kHash).toString(),
            QStringLiteral("UserSessionDeletedEvent[m_userSessionIdHash=%1]").arg(kHashHex));
  EXPECT_EQ(DeleteUserSessionRequest().toString(),
            QStringLiteral("DeleteUserSessionRequest[Null]"));
  EXPECT_EQ(UserSessionInfosRequest(3, 42).toString(),
            QStringLiteral("UserSessionInfosRequest[requestId()=3, m_userId=42]"));
  EXPECT_EQ(
      UserSessionInfosResponse(3, ResponseError(), 42, {sessionInfo('a'), sessionInfo('b')})
          .toString(),
      QStringLiteral("UserSessionInfosResponse[m_requestId=3, m_error=ResponseError["
                     "m_errorCode=0, m_errorText=], m_userId=42, m_userSessionInfos.size()=2]"));
  // The null response still prints its user id and count, both 0, whereas the null request and the
  // null event in this test print Null alone.
  EXPECT_EQ(
      UserSessionInfosResponse().toString(),
      QStringLiteral("UserSessionInfosResponse[Null, m_userId=0, m_userSessionInfos.size()=0]"));
  // The expected text is built with the info's own toString(), so a change in how an info prints
  // does not break this check.
  EXPECT_EQ(UserSessionCreatedEvent(sessionInfo('a')).toString(),
            QStringLiteral("UserSessionCreatedEvent[m_userSessionInfo=%1]")
                .arg(sessionInfo('a').toString()));
  EXPECT_EQ(UserSessionInfoChangedEvent().toString(),
            QStringLiteral("UserSessionInfoChangedEvent[Null]"));
}

TEST(UserSessionMessagesTest, OnlyTheDeleteRequestHasAnErrorResponse) {
  const ResponseError refused(QStringLiteral("Access denied"));
  LogCapture capture;
  const auto response =
      NetworkMessage::createErrorResponse(DeleteUserSessionRequest(9, kHash), refused);
  // ASSERT leaves the test on failure, and the next statement depends on that because it
  // dereferences the pointer. The dynamic_cast gives null for an empty result as well as for a
  // response of another class.
  ASSERT_NE(dynamic_cast<const DeleteUserSessionResponse *>(response.get()), nullptr);
  EXPECT_EQ(*static_cast<const DeleteUserSessionResponse *>(response.get()),
            DeleteUserSessionResponse(9, refused));
  // The infos request gets a null pointer, although its response has a place for an error, and
  // nothing is logged about it. A caller therefore has to test the result before using it.
  EXPECT_TRUE(NetworkMessage::createErrorResponse(UserSessionInfosRequest(9, 1), refused).isNull());
  EXPECT_TRUE(capture.isEmpty());
}

}  // namespace

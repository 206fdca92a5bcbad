/*
 * Builds each of the room call messages and pins four things about them: the argument list they
 * write and read back, their answer to bad input, their text form, and the error response made for
 * them. Lists are put together with argsOf and passed to a message's static fromArgs, as if they
 * had come from the other side, and the result is compared with a message built through its
 * constructor. Where a test holds a LogCapture, the critical lines written while reading are part
 * of the expected result. An empty capture there means that the input was accepted silently.
 */
#include <gmock/gmock.h>

#include "LogCapture.h"
#include "call/AcceptCallRequest.h"
#include "call/AcceptCallResponse.h"
#include "call/CallAcceptedEvent.h"
#include "call/CallEndReason.h"
#include "call/CallEndedEvent.h"
#include "call/EndCallRequest.h"
#include "call/EndCallResponse.h"
#include "call/IncomingCallEvent.h"
#include "call/StartCallRequest.h"
#include "call/StartCallResponse.h"
#include "core/MessageRoundTrip.h"
#include "core/NetworkMessage.h"

namespace {

using namespace client_server_protocol;
using test_support::LogCapture;

// Stands for a refusal with a text in it. The default ResponseError() used in other cases is the
// empty counterpart.
const ResponseError kRefused(QStringLiteral("Access denied"));

TEST(CallMessagesTest, RoundTripsAndClones) {
  // The callee set is tried both filled and empty, as a call without listed callees has to survive
  // the round trip too.
  expectRoundTripsAndClones(StartCallRequest(3, 12, FlatSet<qint64>({4, 9})));
  expectRoundTripsAndClones(StartCallRequest(3, 12, FlatSet<qint64>()));
  expectRoundTripsAndClones(EndCallRequest(4, 12, 7, CallEndReason::CalleeIsBusy));
  expectRoundTripsAndClones(AcceptCallRequest(5, 12, 7));
  expectRoundTripsAndClones(IncomingCallEvent(12, 7));
  expectRoundTripsAndClones(CallAcceptedEvent(12, 8, 7));
  expectRoundTripsAndClones(CallEndedEvent(12, 8, CallEndReason::CalleeIsWrongError, 7));
  expectRoundTripsAndClones(StartCallResponse(3, ResponseError()));
  expectRoundTripsAndClones(EndCallResponse(4, kRefused));
  expectRoundTripsAndClones(AcceptCallResponse(5, kRefused));
}

TEST(CallMessagesTest, CalleesAreASortedSetOfDistinctIds) {
  LogCapture capture;
  // The C++ type of each value decides the item type: the plain 3 is the 32-bit request id, while
  // room and user ids need the qint64 cast. A missing cast makes the list a malformed one.
  const StartCallRequest read =
      StartCallRequest::fromArgs(argsOf(3, qint64(12), QList<qint64>{9, 3, 9}));
  // The list 9, 3, 9 reads as 3, 9: the repeated id is dropped and the order becomes ascending.
  // Writing the message again gives the cleaned list, not the one received, and none of this
  // counts as an error.
  EXPECT_EQ(read.calleeUserIds().list(), QList<qint64>({3, 9}));
  EXPECT_EQ(read.toArgs().toByteArray(), argsOf(3, qint64(12), QList<qint64>{3, 9}).toByteArray());
  EXPECT_EQ(read.toString(),
            QStringLiteral("StartCallRequest[requestId()=3, m_roomId=12, m_calleeUserIds={3,9}]"));
  EXPECT_TRUE(capture.isEmpty());
}

TEST(CallMessagesTest, UnlistedReasonsReadAsUnknown) {
  // The listed reasons run from 0 to 7, so 8 is the first number past them. A reason added at the
  // end would take 8 and break this case. The other two are a negative number and the largest
  // qint8.
  for (const qint8 number : {qint8(8), qint8(-1), qint8(127)}) {
    // The cast makes the trace show a number, as a qint8 would be streamed as a character.
    SCOPED_TRACE(int(number));
    LogCapture capture;
    const EndCallRequest request =
        EndCallRequest::fromArgs(argsOf(4, qint64(12), qint64(7), number));
    // An unlisted reason does not spoil the message: the ids are kept and just the reason falls
    // back to Unknown. Compare a reason of the wrong item type, which gives the null message.
    EXPECT_EQ(request, EndCallRequest(4, 12, 7, CallEndReason::Unknown));
    // A new spell for the second message, whose line is of the same kind.
    QStringList lines = capture.texts(QtCriticalMsg);
    capture.clear();
    const CallEndedEvent event =
        CallEndedEvent::fromArgs(argsOf(qint64(12), qint64(8), number, qint64(7)));
    EXPECT_EQ(event, CallEndedEvent(12, 8, CallEndReason::Unknown, 7));
    const QString line = QStringLiteral("Unexpected value: %1").arg(number);
    lines += capture.texts(QtCriticalMsg);
    // Each of the two messages logs exactly one line, with the number as received, for example
    // "Unexpected value: 8" twice.
    EXPECT_EQ(lines, QStringList({line, line}));
  }
  // Every listed number reads as itself and prints its name.
  const QStringList names = {
      "Unknown",       "DialingCanceled", "ResponseTimedOut",         "CallDeclined",
      "CallCompleted", "CalleeIsBusy",    "CalleeIsNotLoggedInError", "CalleeIsWrongError"};
  LogCapture capture;
  // A name's position in the list is its number on the wire, so CalleeIsBusy must stay at 5. A new
  // reason goes at the end, and it is checked here once its name is added.
  for (int number = 0; number < names.size(); ++number) {
    EXPECT_EQ(CallEndReason::fromInt(number).toInt(), number);
    EXPECT_EQ(CallEndReason::fromInt(number).name(), names[number]);
  }
  EXPECT_TRUE(capture.isEmpty());
}

TEST(CallMessagesTest, MalformedBodiesGiveTheNullMessage) {
  // The rows break a list in one of two ways: an item is missing, or an item has another width or
  // type than the message expects. Here the callee list is missing, and in the next row it holds
  // 16-bit ids in place of 64-bit ones.
  expectWrongArgs<StartCallRequest>(argsOf(3, qint64(12)));
  expectWrongArgs<StartCallRequest>(argsOf(3, qint64(12), QList<qint16>{1}));
  expectWrongArgs<EndCallRequest>(argsOf(4, qint64(12), qint64(7)));
  expectWrongArgs<EndCallRequest>(argsOf(4, qint64(12), qint64(7), qint32(1)));
  expectWrongArgs<AcceptCallRequest>(argsOf(qint64(5), qint64(12), qint64(7)));
  expectWrongArgs<IncomingCallEvent>(argsOf(qint64(12)));
  // The last id is a plain int, so it arrives as a 32-bit item where a 64-bit one is needed.
  expectWrongArgs<CallAcceptedEvent>(argsOf(qint64(12), qint64(8), 7));
  // The reason of a broken event is not decoded, so no second line about it.
  expectWrongArgs<CallEndedEvent>(argsOf(qint64(12), qint64(8), qint8(9)));
  // All four items are there, but the reason is 32 bits wide instead of 8. The number 3 would be a
  // listed reason, so the type alone makes it fail.
  expectWrongArgs<CallEndedEvent>(argsOf(qint64(12), qint64(8), qint32(3), qint64(7)));
  expectWrongArgs<StartCallResponse>(argsOf(3));
  expectWrongArgs<EndCallResponse>(argsOf(qint64(3), QByteArray()));
  expectWrongArgs<AcceptCallResponse>(argsOf(3, QString()));
}

TEST(CallMessagesTest, ExtraItemsAreIgnoredAndNotWrittenBack) {
  LogCapture capture;
  const AcceptCallRequest read =
      AcceptCallRequest::fromArgs(argsOf(5, qint64(12), qint64(7), QString("extra")));
  EXPECT_EQ(read, AcceptCallRequest(5, 12, 7));
  // Three items are written for the four that were read: the message keeps no trace of what it
  // skipped.
  EXPECT_EQ(read.toArgs().count(), 3);
  // An empty byte array in the error's place reads as the default ResponseError, without a log
  // line. The number after it is skipped.
  const StartCallResponse response = StartCallResponse::fromArgs(argsOf(3, QByteArray(), qint64(1)));
  EXPECT_EQ(response, StartCallResponse(3, ResponseError()));
  EXPECT_TRUE(capture.isEmpty());
}

TEST(CallMessagesTest, TextForms) {
  // Null messages do not all print alike: IncomingCallEvent and AcceptCallResponse stop after
  // "Null", while EndCallRequest goes on with its fields at their defaults.
  const struct {
    QString actual;
    QString expected;
  } rows[] = {
      {IncomingCallEvent().toString(), "IncomingCallEvent[Null]"},
      {IncomingCallEvent(12, 7).toString(), "IncomingCallEvent[m_roomId=12, m_callerUserId=7]"},
      {CallAcceptedEvent(12, 8, 7).toString(),
       "CallAcceptedEvent[m_roomId=12, m_calleeUserId=8, m_callerUserId=7]"},
      {CallEndedEvent(12, 8, CallEndReason::CallDeclined, 7).toString(),
       "CallEndedEvent[m_roomId=12, m_callEnderUserId=8, m_callEndReason.name()=CallDeclined, "
       "m_callerUserId=7]"},
      {EndCallRequest(4, 12, 7, CallEndReason::CallCompleted).toString(),
       "EndCallRequest[m_requestId=4, m_roomId=12, m_callerUserId=7, "
       "m_callEndReason.name()=CallCompleted]"},
      {EndCallRequest().toString(),
       "EndCallRequest[Null, m_roomId=0, m_callerUserId=0, m_callEndReason.name()=Unknown]"},
      {AcceptCallRequest(5, 12, 7).toString(),
       "AcceptCallRequest[m_requestId=5, m_roomId=12, m_callerUserId=7]"},
      {StartCallResponse::fromArgs(argsOf(3, QByteArray())).toString(),
       "StartCallResponse[m_requestId=3, m_error=ResponseError[m_errorCode=0, m_errorText=]]"},
      {AcceptCallResponse().toString(), "AcceptCallResponse[Null]"},
  };
  for (const auto &row : rows) {
    EXPECT_EQ(row.actual, row.expected);
  }
}

TEST(CallMessagesTest, OnlyTheEndOfACallHasAnErrorResponse) {
  LogCapture capture;
  const auto end = NetworkMessage::createErrorResponse(
      EndCallRequest(4, 12, 7, CallEndReason::Unknown), kRefused);
  // Has to be an ASSERT, as the next line casts and dereferences the pointer without a check of
  // its own. The response takes over the request id 4, which ties it to the request it answers.
  ASSERT_NE(dynamic_cast<const EndCallResponse *>(end.get()), nullptr);
  EXPECT_EQ(*static_cast<const EndCallResponse *>(end.get()), EndCallResponse(4, kRefused));
  // Here isNull asks the returned pointer, not a message: no response object is made at all. That
  // holds for StartCallRequest and AcceptCallRequest although both have a response class that can
  // carry an error, and nothing is logged about it.
  EXPECT_TRUE(
      NetworkMessage::createErrorResponse(StartCallRequest(3, 12, FlatSet<qint64>()), kRefused)
          .isNull());
  EXPECT_TRUE(NetworkMessage::createErrorResponse(AcceptCallRequest(5, 12, 7), kRefused).isNull());
  EXPECT_TRUE(capture.isEmpty());
}

}  // namespace

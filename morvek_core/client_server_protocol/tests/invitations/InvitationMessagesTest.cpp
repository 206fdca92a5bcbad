/*
 * Checks the invitation requests, events and responses: their items, type bytes, refusals and text
 * forms. One template for each kind of message holds the item rules and is run for each class of
 * that kind, so those classes are bound to the same layout. Shared helpers compare a hand-made
 * item list with the object it should read as, or require it to be malformed. The ids 5 and 9
 * differ throughout, so swapped fields would be noticed.
 */
#include <gmock/gmock.h>

#include "invitations/AcceptInviteRequest.h"
#include "invitations/DeclineInviteRequest.h"
#include "invitations/InviteAcceptedEvent.h"
#include "invitations/InviteDeclinedEvent.h"
#include "invitations/InviteReceivedEvent.h"
#include "invitations/SendInviteRequest.h"
#include "user_to_room_relation/MessageBodyChecks.h"

namespace {

using namespace client_server_protocol;
using message_body_checks::argsOf;
using message_body_checks::expectMalformed;
using message_body_checks::expectReadsAs;
using message_body_checks::expectRefusalIs;
using message_body_checks::expectTextForms;
using message_body_checks::Form;

// C needs a default constructor and one that takes the request id and two further ids.
template <typename C>
void checkRequest() {
  // A default object supplies the class name, so a failure in this shared code shows which class
  // it came from.
  SCOPED_TRACE(C().type().name().toStdString());
  // Canonical goes with a list of exactly the expected items, Normalised with one whose surplus
  // item the message does not keep.
  expectReadsAs(argsOf(qint32(7), qint64(5), qint64(9)), C(7, 5, 9), Form::Canonical);
  expectReadsAs(argsOf(qint32(7), qint64(5), qint64(9), QString("later")), C(7, 5, 9),
                Form::Normalised);
  expectMalformed<C>(argsOf(qint32(7), qint64(5)));
  // Numbers are not converted between widths: 9 as an Int32 is refused here, and so is the request
  // id as an Int64 in the next check.
  expectMalformed<C>(argsOf(qint32(7), qint64(5), qint32(9)));
  expectMalformed<C>(argsOf(qint64(7), qint64(5), qint64(9)));
}

template <typename C>
void checkEvent() {
  SCOPED_TRACE(C().type().name().toStdString());
  // An event answers no request and so has no request id. Its first item is an Int64, where a
  // request begins with an Int32.
  expectReadsAs(argsOf(qint64(5), qint64(9)), C(5, 9), Form::Canonical);
  expectReadsAs(argsOf(qint64(5), qint64(9), qint32(1)), C(5, 9), Form::Normalised);
  expectMalformed<C>(argsOf(qint64(5)));
  expectMalformed<C>(argsOf(qint32(5), qint64(9)));
  // An empty list is malformed, not another way to write a null event.
  expectMalformed<C>(ArgList());
}

template <typename C>
void checkResponse() {
  SCOPED_TRACE(C().type().name().toStdString());
  const QString text = QStringLiteral("No such invitation");
  // Success is an empty ByteArray in the second place, and that item may not be left out. A
  // failure puts a nested list there, the Int8 1 and the text, packed into one ByteArray.
  expectReadsAs(argsOf(qint32(7), QByteArray()), C(7, ResponseError()), Form::Canonical);
  expectReadsAs(argsOf(qint32(7), argsOf(qint8(1), text).toByteArray()), C(7, ResponseError(text)),
                Form::Canonical);
  expectMalformed<C>(argsOf(qint32(7)));
  // The bare text as a String item is refused, because the error has to be wrapped in a ByteArray.
  expectMalformed<C>(argsOf(qint32(7), text));
}

TEST(InvitationMessagesTest, EveryClassReadsItsItems) {
  checkRequest<SendInviteRequest>();
  checkRequest<AcceptInviteRequest>();
  checkRequest<DeclineInviteRequest>();
  checkEvent<InviteReceivedEvent>();
  checkEvent<InviteAcceptedEvent>();
  checkEvent<InviteDeclinedEvent>();
  checkResponse<SendInviteResponse>();
  checkResponse<AcceptInviteResponse>();
  checkResponse<DeclineInviteResponse>();

  // Both ids have the same type, so the compiler would not notice a swap. The accessors show that
  // the room comes first and the user second.
  const InviteReceivedEvent received = InviteReceivedEvent::fromArgs(argsOf(qint64(5), qint64(9)));
  EXPECT_EQ(received.roomId(), 5);
  EXPECT_EQ(received.senderUserId(), 9);
  EXPECT_EQ(SendInviteRequest(7, 5, 9).recipientUserId(), 9);
  // The user id changes its role with the class: it names the sender in a received invitation and
  // the recipient in a declined one.
  EXPECT_EQ(InviteDeclinedEvent(5, 9).recipientUserId(), 9);
}

TEST(InvitationMessagesTest, AcceptAndDeclineDifferOnlyInTheType) {
  const QByteArray accept = AcceptInviteRequest(7, 5, 9).toByteArray(false);
  const QByteArray decline = DeclineInviteRequest(7, 5, 9).toByteArray(false);
  // Past the two type bytes the messages are identical, so a wrong type would turn an acceptance
  // into a refusal. Read as little-endian numbers, the types are 251 and 254.
  EXPECT_EQ(accept.mid(2), decline.mid(2));
  EXPECT_EQ(accept.first(2), QByteArray::fromHex("fb00"));
  EXPECT_EQ(decline.first(2), QByteArray::fromHex("fe00"));
}

TEST(InvitationMessagesTest, RefusalsAreAnsweredByTheRequestsOwnResponse) {
  const ResponseError refused(QStringLiteral("Access denied"));
  // The request id 11 has to come back in each response, since it ties the refusal to its request.
  expectRefusalIs(SendInviteRequest(11, 5, 9), SendInviteResponse(11, refused));
  expectRefusalIs(AcceptInviteRequest(11, 5, 9), AcceptInviteResponse(11, refused));
  expectRefusalIs(DeclineInviteRequest(11, 5, 9), DeclineInviteResponse(11, refused));
}

TEST(InvitationMessagesTest, TextForms) {
  // Field labels are part of the compared text: requests print requestId() where responses print
  // m_requestId. A default event prints Null in place of its fields.
  expectTextForms({
      {SendInviteRequest(7, 5, 9).toString(),
       "SendInviteRequest[requestId()=7, m_roomId=5, m_recipientUserId=9]"},
      {AcceptInviteRequest(7, 5, 9).toString(),
       "AcceptInviteRequest[requestId()=7, m_roomId=5, m_senderUserId=9]"},
      {DeclineInviteRequest(7, 5, 9).toString(),
       "DeclineInviteRequest[requestId()=7, m_roomId=5, m_senderUserId=9]"},
      {InviteReceivedEvent(5, 9).toString(), "InviteReceivedEvent[m_roomId=5, m_senderUserId=9]"},
      {InviteAcceptedEvent(5, 9).toString(),
       "InviteAcceptedEvent[m_roomId=5, m_recipientUserId=9]"},
      {InviteDeclinedEvent().toString(), "InviteDeclinedEvent[Null]"},
      {DeclineInviteResponse(7, ResponseError()).toString(),
       "DeclineInviteResponse[m_requestId=7, m_error=ResponseError[m_errorCode=0, m_errorText=]]"},
  });
}

}  // namespace

/*
 * Checks the messages that edit an existing text message: the full update with its response and
 * event, and the narrow requests that set one value each. Builders assemble lists around request
 * id 9 and message id 41, and expectCases runs them through creation from bytes, comparing the
 * logs and what is written back. The narrow responses share one set of rows, instantiated for each
 * class. Error responses go through a template that relies on a response's type id being one above
 * its request's. The last test fixes the printed texts.
 */
#include <gmock/gmock.h>

#include "DateTimeDuration.h"
#include "MessageCaseTable.h"
#include "TextMessage.h"
#include "TextMessageProperties.h"
#include "core/NetworkMessage.h"
#include "text_message/update/SetIssueAssigneesRequest.h"
#include "text_message/update/SetIssueStatusRequest.h"
#include "text_message/update/SetIssueTypeRequest.h"
#include "text_message/update/SetMeetingDateTimeDurationRequest.h"
#include "text_message/update/SetTextMessagePriorityRequest.h"
#include "text_message/update/SetTextMessageTypeRequest.h"
#include "text_message/update/SetTextMessageUserReactionRequest.h"
#include "text_message/update/TextMessageChangedEvent.h"
#include "text_message/update/UpdateTextMessageRequest.h"
#include "text_message/update/UpdateTextMessageResponse.h"

namespace {

using namespace client_server_protocol;
using test_support::LogCapture;
using text_message_tests::expectCases;
using text_message_tests::MessageCase;
using text_message_tests::withExtraInt8;

// [request id 9, message id 41, value]
template <typename AddValue>
ArgList narrowItems(AddValue addValue) {
  // The callback receives the list by reference and appends the third item itself, so a row picks
  // the item type at index 2 as well as the value.
  ArgList args;
  args.addInt32(9);
  args.addInt64(41);
  addValue(args);
  return args;
}

// Takes a raw number, so rows can send values that no enumerator has. It also supplies a wrongly
// sized item to a class that expects an Int16.
ArgList int8Items(qint8 value) {
  return narrowItems([&](ArgList &args) { args.addInt8(value); });
}

// Carries the message type, which is an Int16, and doubles as the wrong width for the priority,
// which is an Int8.
ArgList int16Items(qint16 value) {
  return narrowItems([&](ArgList &args) { args.addInt16(value); });
}

ArgList idListItems(const QList<qint64> &ids) {
  return narrowItems([&](ArgList &args) { args.addInt64List(ids); });
}

// Used for the meeting time slot, and as a wrong item type where a list of ids is expected.
ArgList bytesItems(const QByteArray &bytes) {
  return narrowItems([&](ArgList &args) { args.addByteArray(bytes); });
}

// The narrow list with its value missing, for rows that expect a refusal.
ArgList twoItems() {
  ArgList args;
  args.addInt32(9);
  args.addInt64(41);
  return args;
}

// Any count below six drops only the properties item, the last one. The type is a raw number so
// that unknown values can be sent.
ArgList updateItems(qint16 type, int count = 6) {
  ArgList args;
  args.addInt32(9);
  args.addInt64(41);
  args.addInt16(type);
  args.addInt8(3);
  args.addString(QStringLiteral("edited"));
  if (count > 5) args.addByteArray(TextMessageProperties().toByteArray());
  return args;
}

// The third item has two roles: for the update response it is the updated message id, and for the
// narrow responses it is a surplus item that gets dropped.
ArgList responseItems(const QByteArray &error, int count) {
  ArgList args;
  args.addInt32(9);
  if (count > 1) args.addByteArray(error);
  if (count > 2) args.addInt64(41);
  return args;
}

// 2023-11-14 22:13:20 UTC for one hour, little-endian.
const QByteArray kMeetingBytes = QByteArray::fromHex(
    "0068e5cf8b010000"
    "80ee360000000000");

TEST(TextMessageEditingMessagesTest, UpdateRequestResponseAndEventRows) {
  const QByteArray denied = ResponseError(QStringLiteral("No such message")).toByteArray();
  // Type 3 is unknown, so it is logged and read as 0, Regular; the request is still accepted. Five
  // items are refused because the properties are required.
  expectCases<UpdateTextMessageRequest>({
      MessageCase::canonical("a meeting", updateItems(512)),
      MessageCase::normalised("a trailing item", withExtraInt8(updateItems(256)), updateItems(256)),
      MessageCase::normalised("an unknown type is Regular", updateItems(3), updateItems(0),
                              {"Unexpected value: 3"}),
      MessageCase::refused("five items", updateItems(0, 5)),
  });
  // The id is required even beside an error, so an error with only two items is refused.
  expectCases<UpdateTextMessageResponse>({
      MessageCase::canonical("the updated id", responseItems(QByteArray(), 3)),
      MessageCase::canonical("an error", responseItems(denied, 3)),
      MessageCase::refused("no updated id", responseItems(denied, 2)),
  });

  const TextMessage message(41, 2, 3, 0, TextMessageType::Meeting, TextMarkupType::TextHtml,
                            QStringLiteral("<b>Sync</b>"), TextMessageProperties(), 10, 20);
  // The event writes this list itself. Its item 0 is reused alone below to show that reading needs
  // just the message form.
  const ArgList full = TextMessageChangedEvent(message).toArgs();
  QByteArray form;
  ASSERT_TRUE(full.getByteArray(0, &form));
  ArgList oneItem;
  oneItem.addByteArray(form);
  ArgList brokenForm;
  // These bytes are not empty but do not hold a message, so the failed read logs its line before
  // the event is refused.
  brokenForm.addByteArray(QByteArray::fromHex("0601000000"));
  expectCases<TextMessageChangedEvent>({
      MessageCase::canonical("a message", full),
      MessageCase::normalised("one item will do", oneItem, full),
      MessageCase::refused("a form that is no message", brokenForm,
                           {"\"Cannot read qint64 by index 0\""}),
  });
  LogCapture capture;
  // Writing gives two items, yet the first alone restores an equal message.
  EXPECT_EQ(TextMessageChangedEvent::fromArgs(oneItem).textMessage(), message);
  EXPECT_EQ(full.count(), 2);
  EXPECT_TRUE(full.toByteArray().endsWith(QByteArray::fromHex("1800000000")));
  EXPECT_EQ(UpdateTextMessageRequest().textMessageId(), -1);
  EXPECT_EQ(UpdateTextMessageResponse().updatedTextMessageId(), -1);
}

TEST(TextMessageEditingMessagesTest, NarrowRequestRows) {
  const ArgList reaction = narrowItems([](ArgList &args) { args.addString(QStringLiteral("👍")); });
  // The reaction is a character outside the basic plane, so the write-back also shows that such
  // text survives the conversion to bytes and back.
  expectCases<SetTextMessageUserReactionRequest>({
      MessageCase::canonical("a reaction", reaction),
      MessageCase::normalised("a trailing item", withExtraInt8(reaction), reaction),
      MessageCase::refused("no reaction", twoItems()),
  });
  // The item width matters apart from the value: 0 is a valid type as an Int16 but refused as an
  // Int8, whereas the unknown value 1 is only replaced.
  expectCases<SetTextMessageTypeRequest>({
      MessageCase::canonical("Issue", int16Items(256)),
      MessageCase::normalised("1 is Regular", int16Items(1), int16Items(0),
                              {"Unexpected value: 1"}),
      MessageCase::refused("the type as an Int8", int8Items(0)),
  });
  // Here 0 is a real value, Blocker, so the fallback for an unknown priority is 3, Normal, and not
  // zero.
  expectCases<SetTextMessagePriorityRequest>({
      MessageCase::canonical("Blocker", int8Items(0)),
      MessageCase::normalised("9 is Normal", int8Items(9), int8Items(3), {"Unexpected value: 9"}),
      MessageCase::refused("the priority as an Int16", int16Items(2)),
  });
  // Issue types differ from priorities in that 0 is unknown and becomes 1, Task.
  expectCases<SetIssueTypeRequest>({
      MessageCase::canonical("MergeRequest", int8Items(7)),
      MessageCase::normalised("0 is Task", int8Items(0), int8Items(1), {"Unexpected value: 0"}),
      MessageCase::refused("no type", twoItems()),
  });
  // The valid values have a gap: 7 is Declined but 6 is unknown and becomes 1, Backlog. A plain
  // check against the highest value would let 6 through. The item is signed, so -1 is logged as -1
  // and not as 255.
  expectCases<SetIssueStatusRequest>({
      MessageCase::canonical("Declined", int8Items(7)),
      MessageCase::normalised("6 is Backlog", int8Items(6), int8Items(1), {"Unexpected value: 6"}),
      MessageCase::normalised("-1 is Backlog", int8Items(-1), int8Items(1),
                              {"Unexpected value: -1"}),
      MessageCase::refused("the message id as an Int32",
                           [] {
                             // Written out by hand because narrowItems() puts the message id in as
                             // an Int64, and this row needs it as an Int32.
                             ArgList args;
                             args.addInt32(9);
                             args.addInt32(41);
                             args.addInt8(2);
                             return args;
                           }()),
  });
  // Assignees form a set: 5, 3, 5, 1 is written back as 1, 3, 5 without a log line. An empty list
  // is valid and means nobody. Eight raw bytes, the size of one id, are still refused because the
  // item is not an id list.
  expectCases<SetIssueAssigneesRequest>({
      MessageCase::canonical("sorted and unique", idListItems({1, 3, 5})),
      MessageCase::canonical("nobody", idListItems({})),
      MessageCase::normalised("5, 3, 5, 1", idListItems({5, 3, 5, 1}), idListItems({1, 3, 5})),
      MessageCase::refused("the ids as a ByteArray", bytesItems(QByteArray(8, '\1'))),
  });
  // A slot takes exactly 16 bytes. Empty bytes are refused without an extra line, while 15 bytes
  // also log the wrong length.
  expectCases<SetMeetingDateTimeDurationRequest>({
      MessageCase::canonical("16 bytes", bytesItems(kMeetingBytes)),
      MessageCase::refused("no time slot", bytesItems(QByteArray())),
      MessageCase::refused("15 bytes", bytesItems(kMeetingBytes.first(15)),
                           {"Wrong serializedForm.length() 15"}),
      MessageCase::refused("no item 2", twoItems()),
  });

  LogCapture capture;
  // The first eight bytes give the start, 1700000000000 ms, and the last eight the duration,
  // 3600000 ms, which is one hour.
  const SetMeetingDateTimeDurationRequest meeting =
      SetMeetingDateTimeDurationRequest::fromArgs(bytesItems(kMeetingBytes));
  EXPECT_EQ(meeting.meetingDateTimeDuration(), DateTimeDuration(1700000000000, 3600000));
  // A form one byte short gives the default request instead of one with a partly read slot.
  EXPECT_EQ(SetMeetingDateTimeDurationRequest::fromArgs(bytesItems(QByteArray(15, '\0'))),
            SetMeetingDateTimeDurationRequest());
  EXPECT_EQ(SetMeetingDateTimeDurationRequest().textMessageId(), -1);
  // Looks at the value in the object, since the table rows see the fallback only through the bytes
  // written back.
  EXPECT_EQ(SetIssueStatusRequest::fromArgs(int8Items(6)).issueStatus(), IssueStatus::Backlog);
  EXPECT_EQ(
      SetIssueAssigneesRequest::fromArgs(idListItems({5, 3, 5, 1})).issueAssigneesUserIds().list(),
      QList<qint64>({1, 3, 5}));
}

// Rows for the responses that carry just a request id and an error. A third item is read past and
// not written back, so three items come back as two, while a missing error item refuses the
// response.
template <typename R>
void expectNarrowResponseRows(const QByteArray &denied) {
  expectCases<R>({
      MessageCase::canonical("success", responseItems(QByteArray(), 2)),
      MessageCase::canonical("an error", responseItems(denied, 2)),
      MessageCase::normalised("a trailing item", responseItems(denied, 3),
                              responseItems(denied, 2)),
      MessageCase::refused("no error item", responseItems(QByteArray(), 1)),
  });
}

// The refused row gives this test its name: expectCases requires the "Wrong args:" line to come
// from the fromArgs of the class under test. A response that logged from a shared base function
// would fail here.
TEST(TextMessageEditingMessagesTest, NarrowResponseRowsLogUnderTheirOwnClass) {
  const QByteArray denied = ResponseError(QStringLiteral("No such message")).toByteArray();
  expectNarrowResponseRows<SetTextMessageUserReactionResponse>(denied);
  expectNarrowResponseRows<SetTextMessageTypeResponse>(denied);
  expectNarrowResponseRows<SetTextMessagePriorityResponse>(denied);
  expectNarrowResponseRows<SetIssueTypeResponse>(denied);
  expectNarrowResponseRows<SetIssueStatusResponse>(denied);
  expectNarrowResponseRows<SetIssueAssigneesResponse>(denied);
  expectNarrowResponseRows<SetMeetingDateTimeDurationResponse>(denied);
}

// Response has to be named by the caller, as it cannot be deduced from the arguments. The response
// must keep the request's id and error, and its type id must be the request's plus one, so a new
// pair of messages needs adjacent ids to pass. The trace names the request, because a failure
// inside the template would otherwise not show which pair it was.
template <typename Request, typename Response>
void expectErrorResponse(const Request &request, const ResponseError &error) {
  SCOPED_TRACE(request.type().name().toStdString());
  const auto response = NetworkMessage::createErrorResponse(request, error);
  const auto *typed = dynamic_cast<const Response *>(response.get());
  // This assertion leaves only the helper, before the null pointer is used; the calling test goes
  // on with the next pair.
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(typed->type().toInt(), request.type().toInt() + 1);
  EXPECT_EQ(typed->requestId(), request.requestId());
  EXPECT_EQ(typed->error(), error);
}

TEST(TextMessageEditingMessagesTest, ErrorResponsesOfTheRequests) {
  const ResponseError refused(QStringLiteral("Access denied"));
  // Stays active for the whole test, so the check at the end covers every response built below.
  LogCapture capture;
  // Request ids run from 31 to 38, one for each pair, so an id mixed up between requests would
  // show.
  expectErrorResponse<UpdateTextMessageRequest, UpdateTextMessageResponse>(
      UpdateTextMessageRequest(31, 41, TextMessageType::Regular, TextMarkupType::TextPlain,
                               QString(), QByteArray()),
      refused);
  expectErrorResponse<SetIssueAssigneesRequest, SetIssueAssigneesResponse>(
      SetIssueAssigneesRequest(32, 41, FlatSet<qint64>()), refused);
  expectErrorResponse<SetTextMessageUserReactionRequest, SetTextMessageUserReactionResponse>(
      SetTextMessageUserReactionRequest(33, 41, QStringLiteral("👍")), refused);
  expectErrorResponse<SetTextMessageTypeRequest, SetTextMessageTypeResponse>(
      SetTextMessageTypeRequest(34, 41, TextMessageType::Issue), refused);
  expectErrorResponse<SetTextMessagePriorityRequest, SetTextMessagePriorityResponse>(
      SetTextMessagePriorityRequest(35, 41, TextMessagePriority::Low), refused);
  expectErrorResponse<SetIssueTypeRequest, SetIssueTypeResponse>(
      SetIssueTypeRequest(36, 41, IssueType::Bug), refused);
  expectErrorResponse<SetIssueStatusRequest, SetIssueStatusResponse>(
      SetIssueStatusRequest(37, 41, IssueStatus::Done), refused);
  expectErrorResponse<SetMeetingDateTimeDurationRequest, SetMeetingDateTimeDurationResponse>(
      SetMeetingDateTimeDurationRequest(38, 41, DateTimeDuration(1, 2)), refused);

  // The helper compares only what all the responses share. The update response also has a message
  // id, so the whole object is compared here, and that id must be -1 when the update failed.
  const auto update = NetworkMessage::createErrorResponse(
      UpdateTextMessageRequest(31, 41, TextMessageType::Regular, TextMarkupType::TextPlain,
                               QString(), QByteArray()),
      refused);
  EXPECT_EQ(*dynamic_cast<const UpdateTextMessageResponse *>(update.get()),
            UpdateTextMessageResponse(31, refused));
  EXPECT_EQ(UpdateTextMessageResponse(31, refused).updatedTextMessageId(), -1);
  EXPECT_TRUE(capture.isEmpty());
}

TEST(TextMessageEditingMessagesTest, TextForms) {
  const ResponseError refused(QStringLiteral("Access denied"));
  // The printed slot and message are taken from their own conversion functions further down, so
  // those rows check the text around them and not their format.
  const DateTimeDuration slot(1700000000000, 3600000);
  const TextMessage message(41, 2, 3, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                            QStringLiteral("hi"), TextMessageProperties(), 10, 20);
  // Default requests do not all print alike: the status request shows its fields, with -1 and
  // Backlog, while the assignees request prints Null. Assignees appear as the sorted set, so 5, 3,
  // 5, 1 prints as {1,3,5}, and properties appear only by size.
  const struct {
    QString text;
    QString expected;
  } rows[] = {
      {UpdateTextMessageRequest(9, 41, TextMessageType::Issue, TextMarkupType::TextCode,
                                QStringLiteral("edited"), QByteArray(5, 'p'))
           .toString(),
       "UpdateTextMessageRequest[requestId()=9, m_textMessageId=41, "
       "m_textMessageType.name()=Issue, m_textMarkupType.name()=TextCode, m_text=edited, "
       "m_properties.size()=5]"},
      {UpdateTextMessageResponse(9, 41).toString(),
       "UpdateTextMessageResponse[m_requestId=9, m_error=ResponseError[m_errorCode=0, "
       "m_errorText=], m_updatedTextMessageId=41]"},
      {TextMessageChangedEvent(message).toString(),
       "TextMessageChangedEvent[m_textMessage=" + message.toString() + "]"},
      {SetTextMessageUserReactionRequest(9, 41, QStringLiteral("👍")).toString(),
       "SetTextMessageUserReactionRequest[m_requestId=9, m_textMessageId=41, "
       "m_reactionUnicodeText=👍]"},
      {SetTextMessageTypeRequest(9, 41, TextMessageType::Meeting).toString(),
       "SetTextMessageTypeRequest[requestId()=9, m_textMessageId=41, "
       "m_textMessageType.name()=Meeting]"},
      {SetTextMessagePriorityRequest(9, 41, TextMessagePriority::Trivial).toString(),
       "SetTextMessagePriorityRequest[requestId()=9, m_textMessageId=41, "
       "m_textMessagePriority.name()=Trivial]"},
      {SetIssueTypeRequest(9, 41, IssueType::FeatureRequest).toString(),
       "SetIssueTypeRequest[requestId()=9, m_textMessageId=41, m_issueType.name()=FeatureRequest]"},
      {SetIssueStatusRequest().toString(),
       "SetIssueStatusRequest[requestId()=0, m_textMessageId=-1, m_issueStatus.name()=Backlog]"},
      {SetIssueAssigneesRequest(9, 41, FlatSet<qint64>({5, 3, 5, 1})).toString(),
       "SetIssueAssigneesRequest[requestId()=9, m_textMessageId=41, "
       "m_issueAssigneesUserIds={1,3,5}]"},
      {SetIssueAssigneesRequest().toString(), "SetIssueAssigneesRequest[Null]"},
      {SetMeetingDateTimeDurationRequest(9, 41, slot).toString(),
       "SetMeetingDateTimeDurationRequest[requestId()=9, m_textMessageId=41, "
       "m_meetingDateTimeDuration.toDebugString()=" +
           slot.toDebugString() + "]"},
      {SetIssueStatusResponse(9, refused).toString(),
       "SetIssueStatusResponse[m_requestId=9, m_error=ResponseError[m_errorCode=1, "
       "m_errorText=Access denied]]"},
      {SetMeetingDateTimeDurationResponse().toString(), "SetMeetingDateTimeDurationResponse[Null]"},
  };
  // EXPECT_EQ lets the loop continue after a mismatch, so one run reports every row that differs.
  for (const auto &row : rows) {
    EXPECT_EQ(row.text, row.expected);
  }
}

}  // namespace

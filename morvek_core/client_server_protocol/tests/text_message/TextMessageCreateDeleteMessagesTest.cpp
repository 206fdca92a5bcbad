/*
 * Checks the messages that create and delete text messages: requests, responses and the events
 * that report the outcome. Small builders produce argument lists with raw numbers and chosen
 * lengths, and expectCases feeds them through creation from bytes and compares what is written
 * back and logged. Unknown enum values are replaced by a default with a log line, whereas missing
 * or wrongly typed items refuse the whole message. Further tests look at field values after a
 * refusal, exact bytes, error responses and printed texts.
 */
#include <gmock/gmock.h>

#include "MessageCaseTable.h"
#include "TextMessage.h"
#include "TextMessageProperties.h"
#include "core/NetworkMessage.h"
#include "text_message/create/CreateTextMessageRequest.h"
#include "text_message/create/CreateTextMessageResponse.h"
#include "text_message/create/TextMessageCreatedEvent.h"
#include "text_message/delete/DeleteTextMessageRequest.h"
#include "text_message/delete/TextMessageDeletedEvent.h"

namespace {

using client_server_protocol::CreateTextMessageRequest;
using client_server_protocol::CreateTextMessageResponse;
using client_server_protocol::DeleteTextMessageRequest;
using client_server_protocol::DeleteTextMessageResponse;
using client_server_protocol::NetworkMessage;
using client_server_protocol::ResponseError;
using client_server_protocol::TextMessageCreatedEvent;
using client_server_protocol::TextMessageDeletedEvent;
using test_support::LogCapture;
using text_message_tests::expectCases;
using text_message_tests::MessageCase;
using text_message_tests::withExtraInt8;

// Sets a priority in the properties, so the event tests compare a message whose properties were
// filled in rather than left at their defaults.
TextMessage sampleMessage() {
  TextMessageProperties properties;
  properties.setPriority(TextMessagePriority::High);
  return TextMessage(41, 2, 3, 40, TextMessageType::Issue, TextMarkupType::TextMarkdown,
                     QStringLiteral("Ship it"), properties, 1700000000000, 1700000000500);
}

// Type and markup are raw integers rather than enums, so a row can carry values that no enumerator
// has, such as type 7 or markup 9.
ArgList createItems(qint16 type, qint8 markup) {
  ArgList args;
  args.addInt32(12);
  args.addInt64(3);
  args.addInt64(40);
  args.addInt16(type);
  args.addInt8(markup);
  args.addString(QStringLiteral("hello"));
  args.addByteArray(TextMessageProperties().toByteArray());
  return args;
}

// The count cuts the list short: 1 leaves the request id, 2 adds the error, 3 adds message id 41.
// Create responses need three items and delete responses two, so one builder serves both.
ArgList responseItems(const QByteArray &error, int count) {
  ArgList args;
  args.addInt32(12);
  if (count > 1) args.addByteArray(error);
  if (count > 2) args.addInt64(41);
  return args;
}

TEST(TextMessageCreateDeleteMessagesTest, CreateTextMessageRequestRows) {
  // Holds every item but the properties. The two lists below copy it before adding a seventh item,
  // so it stays short for the row that expects a refusal.
  ArgList six;
  six.addInt32(12);
  six.addInt64(3);
  six.addInt64(0);
  six.addInt16(0);
  six.addInt8(1);
  six.addString(QStringLiteral("hello"));
  ArgList stringProperties = six;
  stringProperties.addString(QStringLiteral("props"));
  ArgList emptyProperties = six;
  emptyProperties.addByteArray(QByteArray());
  // An unknown enum value does not refuse the request: type 7 is read as 0 and markup 9 as 1, each
  // with one log line, and the replacement is what gets written back. The properties item has to
  // be there as a byte array, though it may be empty.
  expectCases<CreateTextMessageRequest>({
      MessageCase::canonical("a comment under 40", createItems(256, 3)),
      MessageCase::canonical("empty properties", emptyProperties),
      MessageCase::normalised("eight items are read from their first seven",
                              withExtraInt8(createItems(0, 2)), createItems(0, 2)),
      MessageCase::normalised("an unknown type is Regular", createItems(7, 2), createItems(0, 2),
                              {"Unexpected value: 7"}),
      MessageCase::normalised("an unknown markup is TextPlain", createItems(256, 9),
                              createItems(256, 1), {"Unexpected value: 9"}),
      MessageCase::refused("the properties missing", six),
      MessageCase::refused("the properties as a String", stringProperties),
  });
}

TEST(TextMessageCreateDeleteMessagesTest, ResponseAndDeleteRows) {
  const QByteArray denied = ResponseError(QStringLiteral("No such room")).toByteArray();
  ArgList deleteItems;
  deleteItems.addInt32(6);
  deleteItems.addInt64(41);
  ArgList deleteInt32Id;
  deleteInt32Id.addInt32(6);
  deleteInt32Id.addInt32(41);
  // The error and the created id are read independently: a response with an error still keeps the
  // 41 it was sent with, and the id item is required in either case.
  expectCases<CreateTextMessageResponse>({
      MessageCase::canonical("the created id", responseItems(QByteArray(), 3)),
      MessageCase::canonical("an error", responseItems(denied, 3)),
      MessageCase::normalised("a trailing item", withExtraInt8(responseItems(denied, 3)),
                              responseItems(denied, 3)),
      MessageCase::refused("no created id", responseItems(QByteArray(), 2)),
  });
  expectCases<DeleteTextMessageRequest>({
      MessageCase::canonical("message 41", deleteItems),
      MessageCase::normalised("a trailing item", withExtraInt8(deleteItems), deleteItems),
      MessageCase::refused("the id as an Int32", deleteInt32Id),
  });
  // Two items are complete here, although the same list was refused above as a create response.
  expectCases<DeleteTextMessageResponse>({
      MessageCase::canonical("success", responseItems(QByteArray(), 2)),
      MessageCase::canonical("an error", responseItems(denied, 2)),
      MessageCase::refused("no error item", responseItems(QByteArray(), 1)),
  });

  LogCapture capture;
  // A refused list gives the default response, whose id is -1, the value these classes use for no
  // message id.
  EXPECT_EQ(CreateTextMessageResponse::fromArgs(responseItems(QByteArray(), 2)),
            CreateTextMessageResponse());
  EXPECT_EQ(CreateTextMessageResponse().createdTextMessageId(), -1);
  EXPECT_EQ(DeleteTextMessageRequest().textMessageId(), -1);
}

TEST(TextMessageCreateDeleteMessagesTest, EventRowsAndBytes) {
  // The event writes this list itself, so the form taken from item 0 below is a real serialized
  // message rather than a hand-made one.
  const ArgList full = TextMessageCreatedEvent(sampleMessage()).toArgs();
  QByteArray form;
  ASSERT_TRUE(full.getByteArray(0, &form));
  ArgList oneItem;
  oneItem.addByteArray(form);
  // Empty bytes in item 0 stand for the null message and are accepted. The event read from them is
  // not null itself, since expectCases checks isNull() on each message it reads.
  ArgList nullMessage;
  nullMessage.addByteArray(QByteArray());
  nullMessage.addByteArray(QByteArray());
  ArgList brokenForm;
  // Bytes that are present but do not parse as a message refuse the event, unlike empty bytes. The
  // failed read logs its own line ahead of the "Wrong args:" one.
  brokenForm.addByteArray(QByteArray::fromHex("0601000000"));
  ArgList notBytes;
  notBytes.addString(QStringLiteral("message"));
  // Reading needs only item 0, but writing produces two items, so the one-item list comes back as
  // the full one.
  expectCases<TextMessageCreatedEvent>({
      MessageCase::canonical("a message", full),
      MessageCase::normalised("one item will do", oneItem, full),
      MessageCase::canonical("the null message", nullMessage),
      MessageCase::refused("a form that is no message", brokenForm,
                           {"\"Cannot read qint64 by index 0\""}),
      MessageCase::refused("item 0 a String", notBytes),
      MessageCase::refused("no items", ArgList()),
  });

  LogCapture capture;
  EXPECT_EQ(TextMessageCreatedEvent::fromArgs(full).textMessage(), sampleMessage());
  EXPECT_TRUE(full.toByteArray().endsWith(QByteArray::fromHex("1800000000")));
  EXPECT_EQ(full.count(), 2);
  // After a failed parse both the event and its message are null, so no half-read message is
  // exposed.
  const TextMessageCreatedEvent broken = TextMessageCreatedEvent::fromArgs(brokenForm);
  EXPECT_TRUE(broken.isNull());
  EXPECT_TRUE(broken.textMessage().isNull());

  ArgList deleted;
  deleted.addInt64(5);
  expectCases<TextMessageDeletedEvent>({
      MessageCase::canonical("message 5", deleted),
      MessageCase::normalised("a trailing item", withExtraInt8(deleted), deleted),
      MessageCase::refused("no items", ArgList()),
  });
  // Fixes the exact bytes: one leading byte for the item, then the id 5 as eight bytes with the
  // low byte first.
  EXPECT_EQ(TextMessageDeletedEvent(5).toArgs().toByteArray(),
            QByteArray::fromHex("080500000000000000"));
  // Without an id the event falls back to -1 instead of 0.
  EXPECT_EQ(TextMessageDeletedEvent::fromArgs(ArgList()).textMessageId(), -1);
}

TEST(TextMessageCreateDeleteMessagesTest, ErrorResponsesOfTheRequests) {
  const ResponseError refused(QStringLiteral("Access denied"));
  LogCapture capture;
  // The create response keeps request id 21 and carries the error, while the created id stays -1
  // because nothing was created.
  const auto create = NetworkMessage::createErrorResponse(
      CreateTextMessageRequest(21, 3, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                               QStringLiteral("hi"), QByteArray()),
      refused);
  const auto *created = dynamic_cast<const CreateTextMessageResponse *>(create.get());
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(*created, CreateTextMessageResponse(21, refused));
  EXPECT_EQ(created->type().toInt(), 199);
  EXPECT_EQ(created->error(), refused);
  EXPECT_EQ(created->createdTextMessageId(), -1);

  // The delete response has its own type id, 203, so a wrong mapping from request to response
  // would show in the cast or in this number.
  const auto remove =
      NetworkMessage::createErrorResponse(DeleteTextMessageRequest(22, 41), refused);
  const auto *removed = dynamic_cast<const DeleteTextMessageResponse *>(remove.get());
  ASSERT_NE(removed, nullptr);
  EXPECT_EQ(removed->type().toInt(), 203);
  EXPECT_EQ(removed->requestId(), 22);
  EXPECT_EQ(removed->error(), refused);
  EXPECT_TRUE(capture.isEmpty());
}

TEST(TextMessageCreateDeleteMessagesTest, TextForms) {
  const ResponseError refused(QStringLiteral("Access denied"));
  // The message text is taken from toString() itself, so the event row checks only the wrapper
  // around it.
  const QString message = sampleMessage().toString();
  // Properties are printed by length, seven bytes as 7, and not by content. The delete request
  // prints its message id but leaves out the request id.
  const struct {
    QString text;
    QString expected;
  } rows[] = {
      {CreateTextMessageRequest(12, 3, 40, TextMessageType::Issue, TextMarkupType::TextMarkdown,
                                QStringLiteral("hello"), QByteArray(7, 'p'))
           .toString(),
       "CreateTextMessageRequest[requestId()=12, m_roomId=3, m_parentTextMessageId=40, "
       "m_textMessageType.name()=Issue, m_textMarkupType.name()=TextMarkdown, m_text=hello, "
       "m_properties.length()=7]"},
      {CreateTextMessageRequest().toString(), "CreateTextMessageRequest[Null]"},
      {CreateTextMessageResponse(12, 41).toString(),
       "CreateTextMessageResponse[m_requestId=12, m_error=ResponseError[m_errorCode=0, "
       "m_errorText=], m_createdTextMessageId=41]"},
      {CreateTextMessageResponse(12, refused).toString(),
       "CreateTextMessageResponse[m_requestId=12, m_error=ResponseError[m_errorCode=1, "
       "m_errorText=Access denied], m_createdTextMessageId=-1]"},
      {TextMessageCreatedEvent(sampleMessage()).toString(),
       "TextMessageCreatedEvent[m_textMessage=" + message + "]"},
      {DeleteTextMessageRequest(6, 41).toString(), "DeleteTextMessageRequest[m_textMessageId=41]"},
      {DeleteTextMessageResponse(6, refused).toString(),
       "DeleteTextMessageResponse[m_requestId=6, m_error=ResponseError[m_errorCode=1, "
       "m_errorText=Access denied]]"},
      {TextMessageDeletedEvent(5).toString(), "TextMessageDeletedEvent[m_textMessageId=5]"},
      {TextMessageDeletedEvent().toString(), "TextMessageDeletedEvent[Null]"},
  };
  for (const auto &row : rows) {
    EXPECT_EQ(row.text, row.expected);
  }
}

}  // namespace

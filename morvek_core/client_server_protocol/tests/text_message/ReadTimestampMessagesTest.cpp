/*
 * Checks the request that sends message ids with optional read times, and its response, both from
 * raw bytes and through fromArgs. Table rows run through expectCases, which creates the message
 * from bytes, compares the logs, writes it back and clones it. A mismatch between the number of
 * ids and times is tested apart from the table, because it logs a different line from the one a
 * refused row demands. The rest covers the error response built from a request and the printed
 * forms.
 */
#include <gmock/gmock.h>

#include "MessageCaseTable.h"
#include "core/NetworkMessage.h"
#include "text_message/read_timestamps/SetTextMessagesReadTimestampsRequest.h"

namespace {

using client_server_protocol::NetworkMessage;
using client_server_protocol::ResponseError;
using client_server_protocol::SetTextMessagesReadTimestampsRequest;
using client_server_protocol::SetTextMessagesReadTimestampsResponse;
using test_support::LogCapture;
using text_message_tests::expectCases;
using text_message_tests::MessageCase;
using text_message_tests::withExtraInt8;

// Stops after two items, the request id and the ids, which is a valid short form of the request.
ArgList readItems(const QList<qint64> &ids) {
  ArgList args;
  args.addInt32(4);
  args.addInt64List(ids);
  return args;
}

// The times item is added even when the list is empty, so readItems({7, 8}, {}) has three items
// and readItems({7, 8}) has two.
ArgList readItems(const QList<qint64> &ids, const QList<qint64> &times) {
  ArgList args = readItems(ids);
  args.addInt64List(times);
  return args;
}

TEST(ReadTimestampMessagesTest, RequestRows) {
  // One id and one time agree in number, so this list can only be refused for the Int16 item type,
  // not for its length.
  ArgList int16Times = readItems({7});
  int16Times.addInt16List({1});
  ArgList int32Ids;
  int32Ids.addInt32(4);
  int32Ids.addInt32(7);
  // Ids are neither sorted nor made unique: 9, 7, 9 is written back as it came. The two-item form
  // is accepted but written back with an explicit empty times list.
  expectCases<SetTextMessagesReadTimestampsRequest>({
      MessageCase::canonical("ids with their times", readItems({9, 7, 9}, {30, 10, 20})),
      MessageCase::canonical("ids without times", readItems({7, 8}, {})),
      MessageCase::canonical("nothing read", readItems({}, {})),
      MessageCase::normalised("two items", readItems({7, 8}), readItems({7, 8}, {})),
      MessageCase::normalised("a trailing item", withExtraInt8(readItems({7}, {5})),
                              readItems({7}, {5})),
      MessageCase::refused("times as an Int16List", int16Times),
      MessageCase::refused("the ids as an Int32", int32Ids),
  });

  // The length check logs its own line, without the list.
  LogCapture capture;
  // Times must be absent, empty or as many as the ids. Three ids with two times give the default
  // request.
  EXPECT_EQ(SetTextMessagesReadTimestampsRequest::fromArgs(readItems({1, 2, 3}, {10, 20})),
            SetTextMessagesReadTimestampsRequest());
  ASSERT_EQ(capture.messages().size(), 1);
  EXPECT_EQ(capture.messages()[0].type, QtCriticalMsg);
  EXPECT_EQ(capture.messages()[0].text, QStringLiteral("Wrong readTimestamps size"));
  capture.clear();
  // The same mismatch sent as bytes under type id 232 gives no message, and creation adds its own
  // line after the one about the size.
  const std::unique_ptr<NetworkMessage> mismatch(NetworkMessage::createFromByteArray(
      text_message_tests::messageBytes(232, readItems({1, 2, 3}, {10, 20}))));
  EXPECT_EQ(mismatch, nullptr);
  EXPECT_EQ(capture.texts(),
            QStringList({"Wrong readTimestamps size",
                         "Cannot create SetTextMessagesReadTimestampsRequest from QByteArray"}));

  const SetTextMessagesReadTimestampsRequest paired =
      SetTextMessagesReadTimestampsRequest::fromArgs(readItems({9, 7, 9}, {30, 10, 20}));
  // Ids and times pair up by position: 9 with 30, 7 with 10, 9 with 20. A repeated id keeps both
  // of its times.
  EXPECT_EQ(paired.textMessageIds(), QList<qint64>({9, 7, 9}));
  EXPECT_EQ(paired.readTimestamps(), QList<qint64>({30, 10, 20}));
}

TEST(ReadTimestampMessagesTest, ResponseRowsErrorResponseAndTexts) {
  const QByteArray denied = ResponseError(QStringLiteral("No such message")).toByteArray();
  ArgList success;
  success.addInt32(4);
  // Success is written as an empty error item; leaving the item out is refused, as the last row
  // shows.
  success.addByteArray(QByteArray());
  ArgList error;
  error.addInt32(4);
  error.addByteArray(denied);
  ArgList requestIdOnly;
  requestIdOnly.addInt32(4);
  expectCases<SetTextMessagesReadTimestampsResponse>({
      MessageCase::canonical("success", success),
      MessageCase::canonical("an error", error),
      MessageCase::refused("no error item", requestIdOnly),
  });

  const ResponseError refused(QStringLiteral("Access denied"));
  LogCapture capture;
  // The response takes request id 44 from the request, and its type id, 233, is one above the
  // request's 232.
  const auto response = NetworkMessage::createErrorResponse(
      SetTextMessagesReadTimestampsRequest(44, {7}, {}), refused);
  const auto *typed = dynamic_cast<const SetTextMessagesReadTimestampsResponse *>(response.get());
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(*typed, SetTextMessagesReadTimestampsResponse(44, refused));
  EXPECT_EQ(typed->type().toInt(), 233);
  EXPECT_TRUE(capture.isEmpty());

  // Only the sizes of the lists are printed, so the ids and times themselves do not show in this
  // text.
  EXPECT_EQ(SetTextMessagesReadTimestampsRequest(4, {9, 7, 9}, {}).toString(),
            QStringLiteral("SetTextMessagesReadTimestampsRequest[requestId()=4, "
                           "m_textMessageIds.size()=3, m_readTimestamps.size()=0]"));
  EXPECT_EQ(SetTextMessagesReadTimestampsRequest().toString(),
            QStringLiteral("SetTextMessagesReadTimestampsRequest[Null]"));
  EXPECT_EQ(typed->toString(),
            QStringLiteral("SetTextMessagesReadTimestampsResponse[m_requestId=44, "
                           "m_error=ResponseError[m_errorCode=1, m_errorText=Access denied]]"));
}

}  // namespace

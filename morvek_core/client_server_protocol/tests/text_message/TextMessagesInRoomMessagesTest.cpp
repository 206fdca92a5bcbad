#include <gmock/gmock.h>

#include <QMap>

#include "Attachment.h"
#include "AttachmentProperties.h"
#include "AttachmentSet.h"
#include "MessageCaseTable.h"
#include "TextMessage.h"
#include "TextMessageProperties.h"
#include "TextMessageSet.h"
#include "core/NetworkMessage.h"
#include "impl/AttachmentSerializer.h"
#include "impl/TextMessageSerializer.h"
#include "text_message/pagination/TextMessagesInRoomRequest.h"
#include "text_message/pagination/TextMessagesInRoomResponse.h"

namespace {

using client_server_protocol::AttachmentSerializer;
using client_server_protocol::NetworkMessage;
using client_server_protocol::ResponseError;
using client_server_protocol::TextMessageSerializer;
using client_server_protocol::TextMessagesInRoomRequest;
using client_server_protocol::TextMessagesInRoomResponse;
using test_support::LogCapture;
using text_message_tests::expectCases;
using text_message_tests::MessageCase;
using text_message_tests::withExtraInt8;
using Direction = TextMessagesInRoomRequest::Direction;

ArgList pageRequestItems(bool isNext) {
  ArgList args;
  args.addInt32(8);
  args.addInt64(3);
  args.addInt64(40);
  args.addInt64(100);
  args.addInt32(50);
  args.addBool(isNext);
  return args;
}

// The comment-count form written by hand: n, then the pairs as given.
QByteArray commentCounts(qint32 n, const QList<QPair<qint64, qint32>> &pairs) {
  ArgList args;
  args.addInt32(n);
  for (const auto &pair : pairs) {
    args.addInt64(pair.first);
    args.addInt32(pair.second);
  }
  return args.toByteArray();
}

TextMessageSet samplePage() {
  return TextMessageSet(QList<TextMessage>{
      TextMessage(3, 2, 3, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                  QStringLiteral("first"), TextMessageProperties(), 10, 11),
      TextMessage(7, 5, 3, 0, TextMessageType::Issue, TextMarkupType::TextMarkdown,
                  QStringLiteral("second"), TextMessageProperties(), 12, 13)});
}

AttachmentSet sampleAttachments() {
  AttachmentProperties properties;
  return AttachmentSet(QList<Attachment>{
      Attachment(70, 7, 3, AttachmentState::ReadyForDownloadFromServerToClient,
                 QStringLiteral("a.png"), 4, QByteArray(20, '\x11'), properties, 12, 13)});
}

// [request id 8, room 3, parent 0, the page, its attachments, the comment counts]
ArgList responseItems(const QByteArray &textMessages, const QByteArray &commentCountBytes) {
  ArgList args;
  args.addInt32(8);
  args.addInt64(3);
  args.addInt64(0);
  args.addByteArray(textMessages);
  args.addByteArray(AttachmentSerializer::toByteArray(sampleAttachments()));
  args.addByteArray(commentCountBytes);
  return args;
}

TEST(TextMessagesInRoomMessagesTest, RequestRows) {
  ArgList int32Boundary;
  int32Boundary.addInt32(8);
  int32Boundary.addInt64(3);
  int32Boundary.addInt64(40);
  int32Boundary.addInt32(100);
  int32Boundary.addInt32(50);
  int32Boundary.addBool(true);
  ArgList int8Direction = pageRequestItems(true);
  int8Direction.removeLast();
  int8Direction.addInt8(1);
  expectCases<TextMessagesInRoomRequest>({
      MessageCase::canonical("Next", pageRequestItems(true)),
      MessageCase::canonical("Previous", pageRequestItems(false)),
      MessageCase::normalised("a trailing item", withExtraInt8(pageRequestItems(true)),
                              pageRequestItems(true)),
      MessageCase::refused("the boundary as an Int32", int32Boundary),
      MessageCase::refused("the direction as an Int8", int8Direction),
  });

  LogCapture capture;
  const TextMessagesInRoomRequest written(8, 3, 40, 100, 50, Direction::Next);
  EXPECT_EQ(written.toArgs().toByteArray(), pageRequestItems(true).toByteArray());
  EXPECT_EQ(TextMessagesInRoomRequest::fromArgs(written.toArgs()), written);
  EXPECT_EQ(TextMessagesInRoomRequest::fromArgs(pageRequestItems(false)).direction(),
            Direction::Previous);
  EXPECT_EQ(written.toArgs().count(), 6);
  // A query: a refusal is not answered by its response.
  EXPECT_TRUE(
      NetworkMessage::createErrorResponse(written, ResponseError(QStringLiteral("No"))).isNull());
  EXPECT_TRUE(capture.isEmpty());
}

TEST(TextMessagesInRoomMessagesTest, ResponseRowsAndTheCommentCountForm) {
  const QByteArray page = TextMessageSerializer::toByteArray(samplePage());
  const QByteArray noCounts = commentCounts(0, {});
  expectCases<TextMessagesInRoomResponse>({
      MessageCase::canonical("a page", responseItems(page, commentCounts(2, {{3, 4}, {7, 1}}))),
      MessageCase::canonical("an empty page", responseItems(QByteArray(), noCounts)),
      MessageCase::normalised("counts in descending order",
                              responseItems(page, commentCounts(2, {{7, 1}, {3, 4}})),
                              responseItems(page, commentCounts(2, {{3, 4}, {7, 1}}))),
      MessageCase::normalised("items after the n-th pair",
                              responseItems(page, commentCounts(1, {{3, 4}, {7, 1}})),
                              responseItems(page, commentCounts(1, {{3, 4}}))),
      MessageCase::refused("n = 2 with one pair", responseItems(page, commentCounts(2, {{3, 4}}))),
      MessageCase::refused("n = -1", responseItems(page, commentCounts(-1, {}))),
      MessageCase::refused("no counts at all", responseItems(page, QByteArray())),
      MessageCase::refused("counts that are no ArgList",
                           responseItems(page, QByteArray::fromHex("ff"))),
      MessageCase::refused("a page that is no message set",
                           responseItems(QByteArray::fromHex("0601000000"), noCounts),
                           {"\"Cannot read QByteArray by index 0\""}),
  });

  // An empty page writes its counts as one Int32 0.
  const TextMessagesInRoomResponse empty(8, 3, 0, TextMessageSet(), AttachmentSet(), {});
  QByteArray countBytes;
  ASSERT_TRUE(empty.toArgs().getByteArray(5, &countBytes));
  EXPECT_EQ(countBytes, QByteArray::fromHex("0600000000"));

  LogCapture capture;
  const TextMessagesInRoomResponse read =
      TextMessagesInRoomResponse::fromArgs(responseItems(page, commentCounts(2, {{7, 1}, {3, 4}})));
  EXPECT_EQ(read.commentCountByMessageId(), (QMap<qint64, qint32>{{3, 4}, {7, 1}}));
  EXPECT_EQ(read.textMessages(), samplePage());
  EXPECT_EQ(read.attachments(), sampleAttachments());
  EXPECT_EQ(read, TextMessagesInRoomResponse(8, 3, 0, samplePage(), sampleAttachments(),
                                             {{3, 4}, {7, 1}}));
  EXPECT_TRUE(capture.isEmpty());
}

TEST(TextMessagesInRoomMessagesTest, TextForms) {
  EXPECT_EQ(TextMessagesInRoomRequest(8, 3, 40, 100, 50, Direction::Next).toString(),
            QStringLiteral("TextMessagesInRoomRequest[requestId()=8, m_roomId=3, "
                           "m_parentTextMessageId=40, m_boundaryTextMessageId=100, "
                           "m_maxTextMessagesLimit=50, m_direction=Next]"));
  EXPECT_TRUE(TextMessagesInRoomRequest(8, 3, 0, 100, 50, Direction::Previous)
                  .toString()
                  .endsWith(QStringLiteral("m_direction=Previous]")));
  EXPECT_EQ(TextMessagesInRoomRequest().toString(),
            QStringLiteral("TextMessagesInRoomRequest[Null]"));
  EXPECT_EQ(
      TextMessagesInRoomResponse(8, 3, 40, samplePage(), sampleAttachments(), {{3, 4}}).toString(),
      QStringLiteral("TextMessagesInRoomResponse[m_requestId=8, "
                     "m_error=ResponseError[m_errorCode=0, m_errorText=], m_roomId=3, "
                     "m_parentMessageId=40, m_textMessages.size()=2, "
                     "m_attachments.size()=1, m_commentCountByMessageId.size()=1]"));
}

}  // namespace

/*
 * Checks what the server sends to clients that read or synchronise text messages: windows around a
 * boundary, the latest messages, bundles over several rooms, messages by id, page lists and
 * checksums. A test first stores messages, then passes a request object to its handler with
 * respond, narrows the answer with as, and compares ids in the order received. Two limits shape
 * the larger answers, a count of 1000 messages and the byte size of a frame. Rooms the caller does
 * not belong to add nothing to an answer.
 */
#include <QList>
#include <QMap>

#include "LogCapture.h"
#include "MessageHandlerTestFixture.h"
#include "impl/LatestTextMessagesInRoomRequestHandler.h"
#include "impl/TextMessageBundleRequestHandler.h"
#include "impl/TextMessageIdToLastModifiedRequestHandler.h"
#include "impl/TextMessagePagesRequestHandler.h"
#include "impl/TextMessageSummaryChecksumsRequestHandler.h"
#include "impl/TextMessagesInRoomRequestHandler.h"
#include "impl/TextMessagesRequestHandler.h"
#include "text_message/pagination/TextMessagesInRoomResponse.h"
#include "text_message/sync/LatestTextMessagesInRoomResponse.h"
#include "text_message/sync/TextMessageBundleResponse.h"
#include "text_message/sync/TextMessageIdToLastModifiedResponse.h"
#include "text_message/sync/TextMessagePagesResponse.h"
#include "text_message/sync/TextMessageSummaryChecksumsResponse.h"
#include "text_message/sync/TextMessagesResponse.h"

namespace message_handler_test {
namespace {

using namespace client_server_protocol;
using namespace network_message_processor_impl;
using Direction = TextMessagesInRoomRequest::Direction;

// The largest frame payload a peer accepts.
constexpr qsizetype kMaxFramePayload = 0x800000;

// Keeps the order of iteration, so the comparisons below check the order of an answer as well as
// its content.
QList<qint64> idsOf(const TextMessageSet &textMessages) {
  QList<qint64> ids;
  for (const TextMessage &textMessage : textMessages) {
    ids.append(textMessage.textMessageId());
  }
  return ids;
}

QList<qint64> idsOf(const AttachmentSet &attachments) { return attachments.attachmentIds(); }

// Both ends are included: range(103, 109) gives seven ids. With last below first the list is
// empty.
QList<qint64> range(qint64 first, qint64 last) {
  QList<qint64> ids;
  for (qint64 id = first; id <= last; ++id) {
    ids.append(id);
  }
  return ids;
}

class TextMessageSyncHandlersTest : public MessageHandlerTest {
 protected:
  // The boundary message itself is left out in both directions. A parentId of 0 asks for the
  // messages that are not replies, another value for the replies to that message.
  TextMessagesInRoomResponse window(qint64 parentId, qint64 boundaryId, qint32 limit,
                                           Direction direction) {
    return as<TextMessagesInRoomResponse>(respond<TextMessagesInRoomRequestHandler>(
        TextMessagesInRoomRequest(7, kSharedRoom, parentId, boundaryId, limit, direction)));
  }
};

// Digests over the pages' little-endian (id, last-modified) pairs, then over the page digests;
// vectors taken with Python's hashlib.
TEST_F(TextMessageSyncHandlersTest, summaryChecksumsAreTheSha1OfThePageDigests) {
  addMessage(101, kSharedRoom, 1700000000001);
  addMessage(102, kSharedRoom, 1700000000050);
  addMessage(105, kSharedRoom, 1700000000003);
  // The last argument makes this one a reply to 102; replies enter the room's checksum together
  // with the other messages.
  addMessage(107, kSharedRoom, 1700000000999, 102);
  addMessage(110, kSharedRoom, 1700000001234);
  // SHA-1 of empty input: a room without messages has no page digests to hash, but still gets an
  // entry in the map.
  const QByteArray emptyRoom = QByteArray::fromHex("da39a3ee5e6b4b0d3255bfef95601890afd80709");
  // The expected digest depends on the page size because the pages are hashed first. The last row
  // expects page size 0 to give the same digest as page size 1.
  const struct {
    qint32 pageSize;
    const char *sharedRoom;
  } cases[] = {
      {1, "a3242e37cc82218402c47225de32d7fbfe78e594"},
      {2, "57286b4a2e35580a1fc06b40cf0facab6a82526c"},
      {3, "6c7c59f23e3ece5a8832ca0505882a91334cba7c"},
      {10, "9ca95323f520d61f60296cb8d5a6005623d14e2e"},
      {0, "a3242e37cc82218402c47225de32d7fbfe78e594"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.pageSize);
    const auto &response =
        as<TextMessageSummaryChecksumsResponse>(respond<TextMessageSummaryChecksumsRequestHandler>(
            TextMessageSummaryChecksumsRequest(7, c.pageSize)));
    EXPECT_EQ(response.requestId(), 7);
    // The whole map is compared, so an entry for a room beyond these two would fail the test as
    // well.
    EXPECT_EQ(response.roomIdToChecksumMap(),
              (QMap<qint64, QByteArray>{{kSharedRoom, QByteArray::fromHex(c.sharedRoom)},
                                        {kAliceRoom, emptyRoom}}));
  }
  const auto &roomless =
      as<TextMessageSummaryChecksumsResponse>(respond<TextMessageSummaryChecksumsRequestHandler>(
          TextMessageSummaryChecksumsRequest(7, 10), 4));
  EXPECT_TRUE(roomless.roomIdToChecksumMap().isEmpty());
}

TEST_F(TextMessageSyncHandlersTest, windowsGoBothWaysWithAttachmentsAndReplyCounts) {
  for (qint64 id = 100; id <= 105; ++id) {
    addMessage(id, kSharedRoom);
  }
  // Replies share the id sequence of their room but must show up in a top-level window only as
  // counts: two for 102, one for 104.
  addMessage(200, kSharedRoom, 1000, 102);
  addMessage(201, kSharedRoom, 1000, 102);
  addMessage(202, kSharedRoom, 1000, 104);
  addAttachment(300, 101, kSharedRoom);
  addAttachment(301, 103, kSharedRoom);
  addAttachment(302, 103, kSharedRoom);
  addAttachment(303, 200, kSharedRoom);

  // Starts after 101 and stops at three messages, which leaves out 105. Attachment 300 belongs to
  // 101 and 303 to a reply, so neither is sent. Message 103 has no replies and still needs a count
  // of 0.
  const auto &next = window(0, 101, 3, Direction::Next);
  EXPECT_EQ(next.requestId(), 7);
  EXPECT_EQ(next.roomId(), kSharedRoom);
  EXPECT_EQ(next.parentMessageId(), 0);
  EXPECT_EQ(idsOf(next.textMessages()), (QList<qint64>{102, 103, 104}));
  EXPECT_EQ(idsOf(next.attachments()), (QList<qint64>{301, 302}));
  EXPECT_EQ(next.commentCountByMessageId(), (QMap<qint64, qint32>{{102, 2}, {103, 0}, {104, 1}}));

  // The three messages nearest below 104 are chosen, so 100 is the one dropped, yet the answer is
  // still in ascending order.
  const auto &previous = window(0, 104, 3, Direction::Previous);
  EXPECT_EQ(idsOf(previous.textMessages()), (QList<qint64>{101, 102, 103}));
  EXPECT_EQ(idsOf(previous.attachments()), (QList<qint64>{300, 301, 302}));
  EXPECT_EQ(previous.commentCountByMessageId(),
            (QMap<qint64, qint32>{{101, 0}, {102, 2}, {103, 0}}));

  const auto &thread = window(102, 0, 10, Direction::Next);
  EXPECT_EQ(thread.parentMessageId(), 102);
  EXPECT_EQ(idsOf(thread.textMessages()), (QList<qint64>{200, 201}));
  EXPECT_EQ(idsOf(thread.attachments()), QList<qint64>{303});
  EXPECT_EQ(thread.commentCountByMessageId(), (QMap<qint64, qint32>{{200, 0}, {201, 0}}));
}

// The requested limit is only an upper wish: with 1100 messages stored, a limit of 1000000 yields
// 1000.
TEST_F(TextMessageSyncHandlersTest, aWindowOfAMillionMessagesIsCutToTheCapInOneFrame) {
  for (qint64 id = 1; id <= 1100; ++id) {
    addMessage(id, kSharedRoom);
  }
  const auto &next = window(0, 0, 1000000, Direction::Next);
  EXPECT_EQ(idsOf(next.textMessages()), range(1, 1000));
  EXPECT_EQ(next.commentCountByMessageId().size(), 1000);
  EXPECT_LE(next.toByteArray(false).size(), kMaxFramePayload);

  // Cut from the other end: the newest 1000 of 1100 messages stay, so the list begins at 101.
  const auto &latest =
      as<LatestTextMessagesInRoomResponse>(respond<LatestTextMessagesInRoomRequestHandler>(
          LatestTextMessagesInRoomRequest(7, kSharedRoom, 0, 1000000)));
  EXPECT_EQ(idsOf(latest.textMessages()), range(101, 1100));
}

// Ten messages of about a megabyte each, each with an attachment and a reply: an answer holds
// only the seven next to the boundary, with their own attachments and reply counts.
TEST_F(TextMessageSyncHandlersTest, answersPastTheByteLimitKeepTheMessagesNextToTheBoundary) {
  // Seven of these texts take 7,000,000 bytes at one byte a character, under the 8,388,608 of
  // kMaxFramePayload. Another length would change how many messages fit, and with it the id ranges
  // expected below.
  const QString megabyte(1000000, QLatin1Char('x'));
  // The ids are tied together by offsets: message 103 has reply 203 and attachment 303, so a range
  // of messages maps directly to its range of attachments.
  for (qint64 id = 100; id <= 109; ++id) {
    addMessage(id, kSharedRoom, 1000, 0, megabyte);
    addMessage(id + 100, kSharedRoom, 1000, id);
    addAttachment(id + 200, id, kSharedRoom);
  }
  const auto &previous = window(0, 110, 10, Direction::Previous);
  EXPECT_EQ(idsOf(previous.textMessages()), range(103, 109));
  EXPECT_EQ(idsOf(previous.attachments()), range(303, 309));
  EXPECT_EQ(previous.commentCountByMessageId().keys(), range(103, 109));
  EXPECT_LE(previous.toByteArray(false).size(), kMaxFramePayload);

  // Going forward the far end is the newer one, so 107 to 109 are dropped, where the backward
  // window dropped 100 to 102.
  const auto &next = window(0, 99, 10, Direction::Next);
  EXPECT_EQ(idsOf(next.textMessages()), range(100, 106));
  EXPECT_EQ(idsOf(next.attachments()), range(300, 306));

  // All twenty messages lie above 99 and the limit of 100 does not cut them; the byte limit does.
  // Counted from the newest, the ten short replies 200 to 209 fit, then the seven long messages
  // 109 down to 103, which makes 17.
  const auto &latest =
      as<LatestTextMessagesInRoomResponse>(respond<LatestTextMessagesInRoomRequestHandler>(
          LatestTextMessagesInRoomRequest(7, kSharedRoom, 99, 100)));
  // Replies count here too: the newest seven messages of the room are the replies 203 to 209.
  EXPECT_EQ(idsOf(latest.textMessages()).size(), 17);
  EXPECT_LE(latest.toByteArray(false).size(), kMaxFramePayload);
  EXPECT_EQ(idsOf(latest.textMessages()).last(), 209);
  EXPECT_EQ(idsOf(latest.textMessages()).first(), 103);

  const auto &bundle = as<TextMessageBundleResponse>(
      respond<TextMessageBundleRequestHandler>(TextMessageBundleRequest(7, {{kSharedRoom, 0}})));
  // The bundle fills upwards from the lowest id and ends at the first message that does not fit.
  // The short replies from 200 on are not pulled in to use up the remaining space.
  EXPECT_EQ(idsOf(bundle.textMessages()), range(100, 106));
  EXPECT_LE(bundle.toByteArray(false).size(), kMaxFramePayload);
}

TEST_F(TextMessageSyncHandlersTest, bundleStopsAtTheCapAndSkipsRoomsOfOthers) {
  for (qint64 id = 1; id <= 600; ++id) {
    addMessage(id, kSharedRoom);
    addMessage(id + 1000, kAliceRoom);
  }
  addMessage(5000, kCarolRoom);
  addAttachment(7000, 1, kSharedRoom);
  // These two attachments sit on either side of the cut: 1400 is the last message sent and 1401
  // the first one left out.
  addAttachment(7001, 1400, kAliceRoom);
  addAttachment(7002, 1401, kAliceRoom);

  test_support::LogCapture log;
  const auto &capped = as<TextMessageBundleResponse>(respond<TextMessageBundleRequestHandler>(
      TextMessageBundleRequest(7, {{kSharedRoom, 0}, {kAliceRoom, 0}, {kCarolRoom, 0}})));
  EXPECT_EQ(capped.requestId(), 7);
  // The cap of 1000 covers the whole bundle, not each room: 600 messages from the shared room
  // leave space for 400 of Alice's.
  QList<qint64> expected = range(1, 600) + range(1001, 1400);
  EXPECT_EQ(idsOf(capped.textMessages()), expected);
  EXPECT_EQ(idsOf(capped.attachments()), (QList<qint64>{7000, 7001}));
  // The cap was reached before Carol's room, which was therefore not visited.
  EXPECT_TRUE(log.texts(QtWarningMsg).isEmpty()) << log.texts().join('\n').toStdString();

  // The id given for a room is included, so 598 itself is sent, unlike the boundary of a window.
  // Three messages stay below the cap, so Carol's room is now reached; it costs one warning and
  // the rest of the bundle still arrives.
  const auto &fromMinimum = as<TextMessageBundleResponse>(respond<TextMessageBundleRequestHandler>(
      TextMessageBundleRequest(7, {{kSharedRoom, 598}, {kCarolRoom, 0}})));
  EXPECT_EQ(idsOf(fromMinimum.textMessages()), (QList<qint64>{598, 599, 600}));
  EXPECT_EQ(log.texts(QtWarningMsg),
            QStringList{QStringLiteral("Attempt to retrieve TextMessage-s from not own room: 30")});
}

// Ids that the caller may not read and ids that do not exist are left out in the same way, without
// an error.
TEST_F(TextMessageSyncHandlersTest, messagesByIdLeaveOutOtherUsersRoomsAndUnknownIds) {
  addMessage(100, kSharedRoom);
  addMessage(101, kCarolRoom);
  addMessage(102, kAliceRoom);
  const auto &response = as<TextMessagesResponse>(respond<TextMessagesRequestHandler>(
      TextMessagesRequest(7, FlatSet<qint64>(QList<qint64>{100, 101, 102, 999}))));
  EXPECT_EQ(response.requestId(), 7);
  EXPECT_EQ(idsOf(response.textMessages()), (QList<qint64>{100, 102}));
}

TEST_F(TextMessageSyncHandlersTest, idToLastModifiedAndPagesOfARoom) {
  addMessage(100, kSharedRoom, 5000);
  addMessage(101, kSharedRoom, 6000);
  addMessage(102, kSharedRoom, 7000);
  // Both ends of the range count, so 101 and 102 are returned and 100 is not.
  const auto &map =
      as<TextMessageIdToLastModifiedResponse>(respond<TextMessageIdToLastModifiedRequestHandler>(
          TextMessageIdToLastModifiedRequest(7, kSharedRoom, EntityIdRange(101, 102))));
  EXPECT_EQ(map.roomId(), kSharedRoom);
  EXPECT_EQ(map.requestedTextMessageIdRange(), EntityIdRange(101, 102));
  EXPECT_EQ(map.textMessageIdToLastModifiedMap().map(),
            (QMap<qint64, qint64>{{101, 6000}, {102, 7000}}));

  const auto &pages = as<TextMessagePagesResponse>(
      respond<TextMessagePagesRequestHandler>(TextMessagePagesRequest(7, kSharedRoom, 2)));
  EXPECT_EQ(pages.requestId(), 7);
  EXPECT_EQ(pages.roomId(), kSharedRoom);
  // The expected pages come from toEntityPageList too, so this compares the data that was paged;
  // the size check after it fixes the split, three messages at page size 2 giving two pages.
  EXPECT_EQ(pages.textMessagePages(),
            EntityIdToLastModifiedMap({{100, 5000}, {101, 6000}, {102, 7000}}).toEntityPageList(2));
  EXPECT_EQ(pages.textMessagePages().size(), 2);

  // A room without messages is answered with its id and no pages.
  const auto &empty = as<TextMessagePagesResponse>(
      respond<TextMessagePagesRequestHandler>(TextMessagePagesRequest(7, kAliceRoom, 2)));
  EXPECT_EQ(empty.roomId(), kAliceRoom);
  EXPECT_TRUE(empty.textMessagePages().isEmpty());
}

}  // namespace
}  // namespace message_handler_test

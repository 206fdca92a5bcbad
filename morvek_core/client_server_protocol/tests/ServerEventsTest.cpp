/*
 * Checks how three server messages read from argument lists and how they print. The typing
 * broadcast gets most of the attention because its list may end early, which has to be kept apart
 * from a list with an item of the wrong type.
 */
#include <gmock/gmock.h>

#include "DataSyncRequiredEvent.h"
#include "LogCapture.h"
#include "TypingStateBroadcast.h"
#include "UdpCryptKeyChangedEvent.h"

namespace {

using client_server_protocol::DataSyncRequiredEvent;
using client_server_protocol::TypingStateBroadcast;
using client_server_protocol::UdpCryptKeyChangedEvent;
using test_support::LogCapture;

// Three items are added whatever the count; 4 appends the value 5, and 5 appends 6 as well.
ArgList typingItems(int count) {
  ArgList args;
  args.addInt64(3);
  args.addInt64(4);
  args.addBool(true);
  if (count > 3) args.addInt64(5);
  if (count > 4) args.addInt64(6);
  return args;
}

TEST(ServerEventsTest, DataSyncRequiredReadsFromAnyList) {
  LogCapture capture;
  // The event has no items, so an empty list and five unrelated items must read alike.
  for (const ArgList &args : {ArgList(), typingItems(5)}) {
    const DataSyncRequiredEvent event = DataSyncRequiredEvent::fromArgs(args);
    EXPECT_FALSE(event.isNull());
    EXPECT_EQ(event.toArgs().count(), 0);
  }
  EXPECT_EQ(DataSyncRequiredEvent(false).toString(), QStringLiteral("DataSyncRequiredEvent[]"));
  EXPECT_TRUE(capture.isEmpty());
}

TEST(ServerEventsTest, TypingStateOptionalItems) {
  LogCapture capture;
  EXPECT_EQ(TypingStateBroadcast::fromArgs(typingItems(3)),
            TypingStateBroadcast(3, 4, true, -1, -1));
  EXPECT_EQ(TypingStateBroadcast::fromArgs(typingItems(4)),
            TypingStateBroadcast(3, 4, true, 5, -1));
  EXPECT_EQ(TypingStateBroadcast::fromArgs(typingItems(5)), TypingStateBroadcast(3, 4, true, 5, 6));
  // Writing does not shorten the list: both optional items go out even when they hold -1.
  EXPECT_EQ(TypingStateBroadcast(3, 4, true, -1, -1).toArgs().count(), 5);
  EXPECT_TRUE(capture.isEmpty());
  // The null broadcast holds 0 where a missing item reads as -1.
  EXPECT_EQ(TypingStateBroadcast().additionalId(), 0);
  EXPECT_EQ(TypingStateBroadcast().editingTextMessageId(), -1);

  ArgList mistyped = typingItems(3);
  // An Int32 in fourth place is not taken for a missing optional item; the whole list is refused.
  mistyped.addInt32(5);
  EXPECT_EQ(TypingStateBroadcast::fromArgs(mistyped), TypingStateBroadcast());
  EXPECT_EQ(capture.texts(QtCriticalMsg).size(), 1);
  EXPECT_TRUE(capture.texts(QtCriticalMsg).value(0).startsWith(QStringLiteral("Wrong args:")));
  // The last argument, 8, does not show up in the text.
  EXPECT_EQ(TypingStateBroadcast(3, 4, false, 7, 8).toString(),
            QStringLiteral("TypingStateBroadcast[m_userId=3, m_roomId=4, m_isTyping=false, "
                           "m_editingTextMessageId=7]"));
}

TEST(ServerEventsTest, UdpKeyTextShowsTheLengthOnly) {
  const QByteArray key = QByteArray::fromHex("a1b2c3d4e5f60718");
  const QString text = UdpCryptKeyChangedEvent(key).toString();
  EXPECT_EQ(text, QStringLiteral("UdpCryptKeyChangedEvent[m_udpCryptKey.size()=8]"));
  EXPECT_FALSE(text.contains(QStringLiteral("a1b2"), Qt::CaseInsensitive));
}

}  // namespace

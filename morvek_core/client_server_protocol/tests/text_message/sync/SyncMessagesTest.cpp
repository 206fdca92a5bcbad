#include <gmock/gmock.h>

#include <QtEndian>
#include <functional>
#include <memory>

#include "LogCapture.h"
#include "core/MessageRoundTripChecks.h"
#include "attachment/AttachmentIdToLastModifiedRequest.h"
#include "attachment/AttachmentIdToLastModifiedResponse.h"
#include "attachment/AttachmentPagesRequest.h"
#include "attachment/AttachmentPagesResponse.h"
#include "attachment/AttachmentSummaryChecksumsRequest.h"
#include "attachment/AttachmentSummaryChecksumsResponse.h"
#include "attachment/AttachmentsRequest.h"
#include "attachment/AttachmentsResponse.h"
#include "core/NetworkMessage.h"
#include "text_message/sync/LatestTextMessagesInRoomRequest.h"
#include "text_message/sync/LatestTextMessagesInRoomResponse.h"
#include "text_message/sync/TextMessageBundleRequest.h"
#include "text_message/sync/TextMessageBundleResponse.h"
#include "text_message/sync/TextMessageIdToLastModifiedRequest.h"
#include "text_message/sync/TextMessageIdToLastModifiedResponse.h"
#include "text_message/sync/TextMessagePagesRequest.h"
#include "text_message/sync/TextMessagePagesResponse.h"
#include "text_message/sync/TextMessageSummaryChecksumsRequest.h"
#include "text_message/sync/TextMessageSummaryChecksumsResponse.h"
#include "text_message/sync/TextMessagesRequest.h"
#include "text_message/sync/TextMessagesResponse.h"

namespace {

using namespace client_server_protocol;

std::string joined(const QStringList &lines) {
  return lines.join(u'\n').toStdString();
}
using test_support::LogCapture;

TextMessage message(qint64 id, const QString &text = QStringLiteral("hello")) {
  return TextMessage(id, 3, 4, 0, TextMessageType::Issue, TextMarkupType::TextMarkdown, text,
                     TextMessageProperties(), 30, 40);
}

Attachment attachment(qint64 id, qint64 textMessageId = 5) {
  return Attachment(id, textMessageId, 6, AttachmentState::Initial, QStringLiteral("a.txt"), 12,
                    QByteArray("sum"), AttachmentProperties(), 50, 60);
}

EntityPageList pages() {
  EntityIdToLastModifiedMap map;
  for (qint64 id = 1; id <= 5; ++id) {
    map.insert(id, 100 * id);
  }
  return map.toEntityPageList(2);
}

EntityIdToLastModifiedMap pairs() {
  EntityIdToLastModifiedMap map;
  map.insert(4, 400);
  map.insert(9, 900);
  return map;
}

QByteArray idBytes(std::initializer_list<qint64> ids, const QByteArray &tail = QByteArray()) {
  QByteArray bytes;
  for (const qint64 id : ids) {
    char record[8];
    qToLittleEndian<qint64>(id, record);
    bytes.append(record, 8);
  }
  return bytes + tail;
}

ArgList items(const std::function<void(ArgList &)> &fill) {
  ArgList args;
  fill(args);
  return args;
}

TEST(SyncMessagesTest, ValueMessagesRoundTrip) {
  QMap<qint64, QByteArray> checksums;
  checksums.insert(3, QByteArray::fromHex("a1b2"));
  checksums.insert(7, QByteArray(20, '\x01'));
  QMap<qint64, qint64> bundle;
  bundle.insert(3, 50);
  bundle.insert(7, 100);
  const TextMessageSet textMessages(QList<TextMessage>{message(2), message(8)});
  const AttachmentSet attachments(QList<Attachment>{attachment(1), attachment(4)});

  LogCapture capture;
  expectRoundTripsAndClones(TextMessageSummaryChecksumsRequest(1, 25));
  expectRoundTripsAndClones(TextMessageSummaryChecksumsResponse(1, checksums));
  expectRoundTripsAndClones(TextMessagePagesRequest(2, 9, 0));
  expectRoundTripsAndClones(TextMessagePagesResponse(2, 9, pages()));
  expectRoundTripsAndClones(TextMessageIdToLastModifiedRequest(3, 9, EntityIdRange(4, 9)));
  expectRoundTripsAndClones(TextMessageIdToLastModifiedResponse(3, 9, EntityIdRange(4, 9), pairs()));
  expectRoundTripsAndClones(TextMessagesRequest(4, FlatSet<qint64>(QList<qint64>{5, 3})));
  expectRoundTripsAndClones(TextMessagesResponse(4, textMessages));
  expectRoundTripsAndClones(LatestTextMessagesInRoomRequest(5, 9, 100, 50));
  expectRoundTripsAndClones(LatestTextMessagesInRoomResponse(5, 9, textMessages, attachments));
  expectRoundTripsAndClones(TextMessageBundleRequest(6, bundle));
  expectRoundTripsAndClones(TextMessageBundleResponse(6, textMessages, attachments));
  expectRoundTripsAndClones(AttachmentSummaryChecksumsRequest(7, -3));
  expectRoundTripsAndClones(AttachmentSummaryChecksumsResponse(7, checksums));
  expectRoundTripsAndClones(AttachmentPagesRequest(8, 9, 4));
  expectRoundTripsAndClones(AttachmentPagesResponse(8, 9, pages()));
  expectRoundTripsAndClones(AttachmentIdToLastModifiedRequest(9, 9, EntityIdRange(9, 4)));
  expectRoundTripsAndClones(AttachmentIdToLastModifiedResponse(9, 9, EntityIdRange(1, 2), pairs()));
  expectRoundTripsAndClones(AttachmentsRequest(10, FlatSet<qint64>(QList<qint64>{9, 2})));
  expectRoundTripsAndClones(AttachmentsResponse(10, attachments));
  expectRoundTripsAndClones(AttachmentsResponse(10, AttachmentSet()));
  EXPECT_TRUE(capture.isEmpty()) << capture.texts().join(u'\n').toStdString();
}

TEST(SyncMessagesTest, PageSizeIsReadOnlyAtTheExactCount) {
  const ArgList idOnly = items([](ArgList &a) { a.addInt32(1); });
  const ArgList two = items([](ArgList &a) { a.addInt32(1); a.addInt32(0); });
  const ArgList twoWide = items([](ArgList &a) { a.addInt32(1); a.addInt64(5); });
  const ArgList three = items([](ArgList &a) { a.addInt32(1); a.addInt32(5); a.addInt32(6); });
  const ArgList roomOnly = items([](ArgList &a) { a.addInt32(1); a.addInt64(9); });
  const ArgList roomAndSize = items([](ArgList &a) { a.addInt32(1); a.addInt64(9); a.addInt32(-2); });
  const ArgList roomAndShort =
      items([](ArgList &a) { a.addInt32(1); a.addInt64(9); a.addInt16(2); });
  const ArgList roomSizeAndMore = items([](ArgList &a) {
    a.addInt32(1); a.addInt64(9); a.addInt32(2); a.addInt32(3);
  });

  LogCapture capture;
  EXPECT_EQ(TextMessageSummaryChecksumsRequest::fromArgs(idOnly),
            TextMessageSummaryChecksumsRequest(1, 10));
  EXPECT_EQ(TextMessageSummaryChecksumsRequest::fromArgs(two),
            TextMessageSummaryChecksumsRequest(1, 0));
  EXPECT_EQ(TextMessageSummaryChecksumsRequest::fromArgs(three),
            TextMessageSummaryChecksumsRequest(1, 10));
  EXPECT_EQ(AttachmentSummaryChecksumsRequest::fromArgs(idOnly),
            AttachmentSummaryChecksumsRequest(1, 10));
  EXPECT_EQ(AttachmentSummaryChecksumsRequest::fromArgs(three),
            AttachmentSummaryChecksumsRequest(1, 10));
  EXPECT_EQ(TextMessagePagesRequest::fromArgs(roomOnly), TextMessagePagesRequest(1, 9, 10));
  EXPECT_EQ(TextMessagePagesRequest::fromArgs(roomAndSize), TextMessagePagesRequest(1, 9, -2));
  EXPECT_EQ(TextMessagePagesRequest::fromArgs(roomSizeAndMore), TextMessagePagesRequest(1, 9, 10));
  EXPECT_EQ(AttachmentPagesRequest::fromArgs(roomOnly), AttachmentPagesRequest(1, 9, 10));
  EXPECT_EQ(AttachmentPagesRequest::fromArgs(roomAndSize), AttachmentPagesRequest(1, 9, -2));
  EXPECT_TRUE(capture.isEmpty());

  // Each read in its own capture: a repeated line is logged once in a spell.
  QStringList lines;
  const auto take = [&] {
    lines += capture.texts(QtCriticalMsg);
    capture.clear();
  };
  EXPECT_TRUE(TextMessageSummaryChecksumsRequest::fromArgs(twoWide).isNull());
  take();
  EXPECT_TRUE(AttachmentSummaryChecksumsRequest::fromArgs(twoWide).isNull());
  take();
  EXPECT_TRUE(TextMessagePagesRequest::fromArgs(roomAndShort).isNull());
  take();
  EXPECT_TRUE(AttachmentPagesRequest::fromArgs(roomAndShort).isNull());
  take();
  EXPECT_EQ(joined(lines),
            joined(QStringList({QStringLiteral("Wrong args: \"ArgList[Int32:1, Int64:5]\""),
                         QStringLiteral("Wrong args: \"ArgList[Int32:1, Int64:5]\""),
                         QStringLiteral("Wrong args: \"ArgList[Int32:1, Int64:9, Int16:2]\""),
                         QStringLiteral("Wrong args: \"ArgList[Int32:1, Int64:9, Int16:2]\"")})));
}

TEST(SyncMessagesTest, IdListsIgnoreTheRemainderAndAreWrittenSortedOnce) {
  const auto request = [](const QByteArray &bytes) {
    return items([&bytes](ArgList &a) { a.addInt32(1); a.addByteArray(bytes); });
  };
  const TextMessagesRequest twenty =
      TextMessagesRequest::fromArgs(request(idBytes({11, 12}, "tail")));
  EXPECT_EQ(twenty.textMessageIds().list(), QList<qint64>({11, 12}));
  const TextMessagesRequest repeated = TextMessagesRequest::fromArgs(request(idBytes({5, 3, 5})));
  EXPECT_EQ(repeated.textMessageIds().list(), QList<qint64>({3, 5}));
  QByteArray written;
  ASSERT_TRUE(repeated.toArgs().getByteArray(1, &written));
  EXPECT_EQ(written, idBytes({3, 5}));

  const AttachmentsRequest twelve = AttachmentsRequest::fromArgs(request(idBytes({-7}, "tail")));
  EXPECT_EQ(twelve.attachmentIds().list(), QList<qint64>({-7}));
  const AttachmentsRequest unsorted = AttachmentsRequest::fromArgs(request(idBytes({9, 2, 9})));
  ASSERT_TRUE(unsorted.toArgs().getByteArray(1, &written));
  EXPECT_EQ(written, idBytes({2, 9}));

  const TextMessagesRequest none = TextMessagesRequest::fromArgs(request(QByteArray("abc")));
  EXPECT_FALSE(none.isNull());
  EXPECT_TRUE(none.textMessageIds().isEmpty());
}

TEST(SyncMessagesTest, BundleRequestPairsRoomsWithTheirSmallestIds) {
  const auto request = [](const QList<qint64> &values) {
    return items([&values](ArgList &a) { a.addInt32(1); a.addInt64List(values); });
  };
  LogCapture capture;
  const TextMessageBundleRequest read = TextMessageBundleRequest::fromArgs(request({7, 100, 3, 50}));
  QMap<qint64, qint64> expected;
  expected.insert(3, 50);
  expected.insert(7, 100);
  EXPECT_EQ(read.roomIdToMinTextMessageIdMap(), expected);
  QList<qint64> written;
  ASSERT_TRUE(read.toArgs().getInt64List(1, &written));
  EXPECT_EQ(written, QList<qint64>({3, 50, 7, 100}));
  EXPECT_EQ(read.toString(),
            QStringLiteral("TextMessageBundleRequest[requestId()=1, "
                           "m_roomIdToMinTextMessageIdMap=[3=50, 7=100]]"));

  EXPECT_EQ(TextMessageBundleRequest::fromArgs(request({7, 1, 7, 2})).roomIdToMinTextMessageIdMap(),
            (QMap<qint64, qint64>{{7, 2}}));
  EXPECT_TRUE(TextMessageBundleRequest::fromArgs(request({})).roomIdToMinTextMessageIdMap().isEmpty());
  EXPECT_TRUE(capture.isEmpty());

  EXPECT_TRUE(TextMessageBundleRequest::fromArgs(request({7, 1, 3})).isNull());
  EXPECT_EQ(joined(capture.texts(QtCriticalMsg)),
            joined(QStringList{QStringLiteral("Wrong args: \"ArgList[Int32:1, Int64List(3)[7, 1, 3]]\"")}));
}

TEST(SyncMessagesTest, RangesFromTheWireAreNeverNull) {
  const ArgList args =
      items([](ArgList &a) { a.addInt32(1); a.addInt64(9); a.addInt64(9); a.addInt64(4); });
  const TextMessageIdToLastModifiedRequest text = TextMessageIdToLastModifiedRequest::fromArgs(args);
  EXPECT_FALSE(text.textMessageIdRange().isNull());
  EXPECT_EQ(text.textMessageIdRange(), EntityIdRange(9, 4));
  const AttachmentIdToLastModifiedRequest attachments =
      AttachmentIdToLastModifiedRequest::fromArgs(args);
  EXPECT_EQ(attachments.attachmentIdRange(), EntityIdRange(9, 4));
  EXPECT_TRUE(TextMessageIdToLastModifiedRequest().textMessageIdRange().isNull());

  ArgList response = args;
  response.addByteArray(QByteArray());
  EXPECT_FALSE(
      TextMessageIdToLastModifiedResponse::fromArgs(response).requestedTextMessageIdRange().isNull());
}

TEST(SyncMessagesTest, LatestResponseSkipsItemThreeWhateverItsType) {
  const TextMessageSet textMessages(message(2));
  const AttachmentSet attachments(QList<Attachment>{attachment(1, 2)});
  const LatestTextMessagesInRoomResponse written(5, 9, textMessages, attachments);
  ArgList anyThird;
  anyThird.addInt32(5);
  anyThird.addInt64(9);
  QByteArray setBytes;
  ASSERT_TRUE(written.toArgs().getByteArray(2, &setBytes));
  anyThird.addByteArray(setBytes);
  anyThird.addInt32(77);
  QByteArray attachmentBytes;
  ASSERT_TRUE(written.toArgs().getByteArray(4, &attachmentBytes));

  ArgList four = anyThird;
  LogCapture capture;
  EXPECT_TRUE(LatestTextMessagesInRoomResponse::fromArgs(four).isNull());
  EXPECT_EQ(capture.texts(QtCriticalMsg).size(), 1);
  EXPECT_TRUE(capture.texts(QtCriticalMsg).value(0).startsWith(QStringLiteral("Wrong args:")));

  anyThird.addByteArray(attachmentBytes);
  EXPECT_EQ(LatestTextMessagesInRoomResponse::fromArgs(anyThird), written);
}

TEST(SyncMessagesTest, TextMessagesResponseKeepsTheLowestIdsThatFit) {
  // Each message about 1 MiB: seven fit under the limit, the rest are left out.
  const QString text(1024 * 1024, u'x');
  QList<TextMessage> list;
  for (qint64 id = 10; id >= 1; --id) {
    list.append(message(id, text));
  }
  const TextMessagesResponse response(4, TextMessageSet(list));
  LogCapture capture;
  const ArgList args = response.toArgs();
  ASSERT_EQ(args.count(), 3);
  QByteArray setBytes;
  QByteArray last;
  ASSERT_TRUE(args.getByteArray(1, &setBytes));
  ASSERT_TRUE(args.getByteArray(2, &last));
  EXPECT_TRUE(last.isEmpty());
  EXPECT_LE(setBytes.size(), TextMessagesResponse::kMaxTextMessagesByteCount);
  EXPECT_EQ(joined(capture.texts(QtWarningMsg)),
            joined(QStringList{QStringLiteral("3 TextMessages were not serialized due to buffer overflow.")}));

  const TextMessagesResponse read = TextMessagesResponse::fromArgs(args);
  ASSERT_EQ(read.textMessages().size(), 7);
  for (qsizetype i = 0; i < 7; ++i) {
    EXPECT_EQ(read.textMessages().at(i), message(i + 1, text));
  }
}

TEST(SyncMessagesTest, EmptyChecksumMapTravelsAsEmptyBytes) {
  const TextMessageSummaryChecksumsResponse empty(3, {});
  QByteArray item;
  ASSERT_TRUE(empty.toArgs().getByteArray(1, &item));
  EXPECT_TRUE(item.isEmpty());
  const TextMessageSummaryChecksumsResponse read =
      TextMessageSummaryChecksumsResponse::fromArgs(empty.toArgs());
  EXPECT_FALSE(read.isNull());
  EXPECT_TRUE(read.roomIdToChecksumMap().isEmpty());
  EXPECT_FALSE(AttachmentSummaryChecksumsResponse::fromArgs(
                   AttachmentSummaryChecksumsResponse(3, {}).toArgs())
                   .isNull());
}

TEST(SyncMessagesTest, BundleResponseWithABadSetLogsOnlyTheSerializersLine) {
  const ArgList args = items([](ArgList &a) {
    a.addInt32(1);
    a.addByteArray(QByteArray("\x07", 1));
    a.addByteArray(QByteArray());
  });
  LogCapture capture;
  EXPECT_TRUE(TextMessageBundleResponse::fromArgs(args).isNull());
  EXPECT_FALSE(capture.isEmpty());
  for (const QString &line : capture.texts()) {
    EXPECT_FALSE(line.startsWith(QStringLiteral("Wrong args:"))) << line.toStdString();
  }

  // A mistyped item is a read failure, which the response does report.
  const ArgList mistyped = items([](ArgList &a) { a.addInt32(1); a.addInt32(2); });
  LogCapture second;
  EXPECT_TRUE(TextMessageBundleResponse::fromArgs(mistyped).isNull());
  EXPECT_EQ(joined(second.texts(QtCriticalMsg)),
            joined(QStringList{QStringLiteral("Wrong args: \"ArgList[Int32:1, Int32:2]\"")}));
}

TEST(SyncMessagesTest, BadNestedFormsMakeTheResponsesNull) {
  const QByteArray garbage("\x07\x01", 2);
  const struct {
    const char *name;
    std::function<bool()> isNull;
  } rows[] = {
      {"checksums", [&] {
         return TextMessageSummaryChecksumsResponse::fromArgs(
                    items([&](ArgList &a) { a.addInt32(1); a.addByteArray(garbage); }))
             .isNull();
       }},
      {"pages", [&] {
         return AttachmentPagesResponse::fromArgs(items([&](ArgList &a) {
                  a.addInt32(1); a.addInt64(2); a.addByteArray(garbage);
                })).isNull();
       }},
      {"pairs of 12 bytes", [&] {
         return TextMessageIdToLastModifiedResponse::fromArgs(items([&](ArgList &a) {
                  a.addInt32(1); a.addInt64(2); a.addInt64(3); a.addInt64(4);
                  a.addByteArray(QByteArray(12, '\0'));
                })).isNull();
       }},
      {"text messages", [&] {
         return TextMessagesResponse::fromArgs(
                    items([&](ArgList &a) { a.addInt32(1); a.addByteArray(garbage); }))
             .isNull();
       }},
      {"attachments", [&] {
         return AttachmentsResponse::fromArgs(
                    items([&](ArgList &a) { a.addInt32(1); a.addByteArray(garbage); }))
             .isNull();
       }},
  };
  for (const auto &row : rows) {
    LogCapture capture;
    EXPECT_TRUE(row.isNull()) << row.name;
    const QStringList lines = capture.texts(QtCriticalMsg);
    ASSERT_GE(lines.size(), 2) << row.name;
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("Wrong args: \"ArgList[Int32:1, ")))
        << lines.last().toStdString();
  }
}

TEST(SyncMessagesTest, TextForms) {
  QMap<qint64, QByteArray> checksums;
  checksums.insert(3, QByteArray::fromHex("a1b2"));
  checksums.insert(7, QByteArray::fromHex("0f"));
  const struct {
    QString text;
    const char *expected;
  } rows[] = {
      {TextMessageSummaryChecksumsRequest(1, 25).toString(),
       "TextMessageSummaryChecksumsRequest[requestId()=1, m_textMessagesPerPage=25]"},
      {TextMessageSummaryChecksumsRequest().toString(), "TextMessageSummaryChecksumsRequest[Null]"},
      {TextMessageSummaryChecksumsResponse(1, checksums).toString(),
       "TextMessageSummaryChecksumsResponse[m_requestId=1, m_error=ResponseError["
       "m_errorCode=0, m_errorText=], m_roomIdToChecksumMap={3:a1b2, 7:0f}]"},
      {AttachmentPagesRequest(2, 9, 4).toString(),
       "AttachmentPagesRequest[requestId()=2, m_roomId=9, m_attachmentsPerPage=4]"},
      {TextMessagesRequest(4, FlatSet<qint64>(QList<qint64>{5, 3})).toString(),
       "TextMessagesRequest[requestId()=4, m_textMessageIds.size()=2]"},
      {LatestTextMessagesInRoomRequest(5, 9, 100, 50).toString(),
       "LatestTextMessagesInRoomRequest[requestId()=5, m_roomId=9, "
       "m_greaterThanTextMessageId=100, m_maxTextMessagesLimit=50]"},
      {TextMessageBundleResponse(6, TextMessageSet(message(1)), AttachmentSet()).toString(),
       "TextMessageBundleResponse[m_requestId=6, m_error=ResponseError["
       "m_errorCode=0, m_errorText=], m_textMessages.size()=1, m_attachments.size()=0]"},
      {AttachmentPagesResponse().toString(),
       "AttachmentPagesResponse[Null, m_roomId=-1, m_attachmentPages=EntityPageList[]]"},
  };
  for (const auto &row : rows) {
    EXPECT_EQ(row.text.toStdString(), row.expected);
  }
}

}  // namespace

/*
 * Checks the messages used while an attachment is created and uploaded: creation, chunks, progress
 * and the file information the server holds. The list layouts differ in how they report failure,
 * and that is what the tests watch most. The create response decodes an error item, the append
 * response keeps its outcome in a separate code, and the file information response has no error
 * item at all. Round trips, refused lists and exact texts are checked for each group of messages,
 * with a log capture to tell silent acceptance from a reported fallback.
 */
#include <gmock/gmock.h>

#include <QVariant>

#include "AttachmentMessageChecks.h"
#include "attachment/create/AttachmentCreatedEvent.h"
#include "attachment/create/CreateAttachmentRequest.h"
#include "attachment/create/CreateAttachmentResponse.h"
#include "attachment/upload/AppendAttachmentChunkError.h"
#include "attachment/upload/AppendAttachmentChunkRequest.h"
#include "attachment/upload/AppendAttachmentChunkResponse.h"
#include "attachment/upload/AttachmentChecksumCalculationProgressBroadcast.h"
#include "attachment/upload/AttachmentFileInfoRequest.h"
#include "attachment/upload/AttachmentFileInfoResponse.h"
#include "attachment/upload/AttachmentUploadProgressEvent.h"
#include "core/ResponseError.h"

namespace {

using namespace attachment_message_checks::item;
using attachment_message_checks::expectWrongArgs;
using attachment_message_checks::sampleAttachment;
using client_server_protocol::AppendAttachmentChunkError;
using client_server_protocol::AppendAttachmentChunkRequest;
using client_server_protocol::AppendAttachmentChunkResponse;
using client_server_protocol::AttachmentChecksumCalculationProgressBroadcast;
using client_server_protocol::AttachmentCreatedEvent;
using client_server_protocol::AttachmentFileInfoRequest;
using client_server_protocol::AttachmentFileInfoResponse;
using client_server_protocol::AttachmentUploadProgressEvent;
using client_server_protocol::CreateAttachmentRequest;
using client_server_protocol::CreateAttachmentResponse;
using client_server_protocol::ResponseError;
using test_support::LogCapture;

TEST(AttachmentUploadMessagesTest, RoundTripsAndClones) {
  const QString name = QStringLiteral("r\u00e9sum\u00e9.txt");
  expectRoundTripsAndClones(CreateAttachmentRequest(5, 7, 9, name, 1 << 20));
  // The lower edge: no text message (-1), a null name and a size of 0 must come back unchanged.
  expectRoundTripsAndClones(CreateAttachmentRequest(5, 7, -1, QString(), 0));
  expectRoundTripsAndClones(CreateAttachmentResponse(6, sampleAttachment()));
  expectRoundTripsAndClones(CreateAttachmentResponse(6, Attachment()));
  expectRoundTripsAndClones(AttachmentCreatedEvent(sampleAttachment()));
  expectRoundTripsAndClones(AttachmentCreatedEvent(Attachment()));
  expectRoundTripsAndClones(AppendAttachmentChunkRequest(8, 41, 4096, QByteArray(3000, '\x7f')));
  expectRoundTripsAndClones(AppendAttachmentChunkRequest(8, 41, 0, QByteArray()));
  QByteArray wholeChunk(1024000, Qt::Uninitialized);
  for (qsizetype i = 0; i < wholeChunk.size(); ++i) {
    // Gives a repeatable pattern without a random generator: index 1 gives 7919 >> 3 = 989, cut to
    // the byte 221. At the last index the product is about 8.1 billion, which fits a 64-bit
    // qsizetype but would overflow an int.
    wholeChunk[i] = char((i * 7919) >> 3);
  }
  expectRoundTripsAndClones(AppendAttachmentChunkRequest(8, 41, 1024000, wholeChunk));
  // The first code, the last one and one between them stand for the rest; the whole range is
  // walked in AppendErrorCodesAndNames.
  for (const AppendAttachmentChunkError error :
       {AppendAttachmentChunkError::NoError, AppendAttachmentChunkError::FileWriteError,
        AppendAttachmentChunkError::UnknownError}) {
    expectRoundTripsAndClones(AppendAttachmentChunkResponse(8, 41, error));
  }
  expectRoundTripsAndClones(AttachmentUploadProgressEvent(41, 999));
  expectRoundTripsAndClones(AttachmentChecksumCalculationProgressBroadcast(41, 1000));
  expectRoundTripsAndClones(AttachmentFileInfoRequest(9, 41));
  expectRoundTripsAndClones(AttachmentFileInfoResponse(9, 41, true, 77));
  // A file that does not exist on the server is still a full answer, with a part size of 0.
  expectRoundTripsAndClones(AttachmentFileInfoResponse(9, 41, false, 0));
}

TEST(AttachmentUploadMessagesTest, MalformedListsReadAsNull) {
  // Bytes that fail to decode as an attachment; an empty array would not do, since that reads as
  // the null attachment.
  const QByteArray notAnAttachment = QByteArray::fromHex("ff00");
  // The file size is missing. The next two lists are complete but hold the name as bytes and the
  // room id as an Int32.
  expectWrongArgs<CreateAttachmentRequest>(items({i32(5), i64(7), i64(9), text("a")}));
  expectWrongArgs<CreateAttachmentRequest>(items({i32(5), i64(7), i64(9), bytes("a"), i64(1)}));
  expectWrongArgs<CreateAttachmentRequest>(items({i32(5), i32(7), i64(9), text("a"), i64(1)}));
  expectWrongArgs<CreateAttachmentResponse>(items({i32(6), bytes({})}));
  // A broken attachment makes the whole response null, whereas a broken error item only loses the
  // error, as the create response test shows.
  expectWrongArgs<CreateAttachmentResponse>(items({i32(6), bytes({}), bytes(notAnAttachment)}));
  expectWrongArgs<AttachmentCreatedEvent>(items({}));
  expectWrongArgs<AttachmentCreatedEvent>(items({i64(41)}));
  expectWrongArgs<AttachmentCreatedEvent>(items({bytes(notAnAttachment)}));
  expectWrongArgs<AppendAttachmentChunkRequest>(items({i32(8), i64(41), i64(0)}));
  // The chunk offset must be an Int64; an Int32 zero is not accepted in its place.
  expectWrongArgs<AppendAttachmentChunkRequest>(items({i32(8), i64(41), i32(0), bytes("x")}));
  // The error item's content is not decoded in this response, but its type still counts: a string
  // there is refused.
  expectWrongArgs<AppendAttachmentChunkResponse>(items({i32(8), text(""), i64(41), i8(0)}));
  expectWrongArgs<AppendAttachmentChunkResponse>(items({i32(8), bytes({})}));
  // The outcome code may be left out, but when it is there it must be an Int8.
  expectWrongArgs<AppendAttachmentChunkResponse>(items({i32(8), bytes({}), i64(41), i32(0)}));
  expectWrongArgs<AttachmentUploadProgressEvent>(items({i64(41)}));
  // Progress counts are Int64 values, so an Int32 count is refused.
  expectWrongArgs<AttachmentChecksumCalculationProgressBroadcast>(items({i64(41), i32(5)}));
  expectWrongArgs<AttachmentFileInfoRequest>(items({i32(9)}));
  expectWrongArgs<AttachmentFileInfoResponse>(items({i32(9), i64(41), flag(true)}));
  // An error item where there is none: the items are out of place.
  expectWrongArgs<AttachmentFileInfoResponse>(
      items({i32(9), bytes({}), i64(41), flag(true), i64(0)}));

  // The null forms keep the documented defaults.
  EXPECT_EQ(AttachmentUploadProgressEvent().attachmentId(), 0);
  EXPECT_EQ(AttachmentUploadProgressEvent().numberOfBytesDone(), 0);
  // A null event can be asked for its attachment, which is then null as well.
  EXPECT_TRUE(AttachmentCreatedEvent().attachment().isNull());
  EXPECT_EQ(AppendAttachmentChunkResponse().appendAttachmentChunkError(),
            AppendAttachmentChunkError::NoError);
}

// The list and the constructor put room 7 before text message 9, while the printed text swaps
// them. Both orders are pinned, because two ids of the same type would be mixed up without any
// type error.
TEST(AttachmentUploadMessagesTest, CreateRequestSendsTheRoomFirstAndPrintsTheTextMessageFirst) {
  const CreateAttachmentRequest request(5, 7, 9, QStringLiteral("a.txt"), 12);
  const ArgList args = request.toArgs();
  EXPECT_EQ(args.toByteArray(),
            items({i32(5), i64(7), i64(9), text("a.txt"), i64(12)}).toByteArray());
  EXPECT_EQ(request.toString(),
            QStringLiteral("CreateAttachmentRequest[requestId()=5, m_textMessageId=9, m_roomId=7, "
                           "m_fileName=a.txt, m_fileSize=12]"));
  // The -1 for no text message is sent as an ordinary value and comes back as such, not as 0.
  EXPECT_EQ(CreateAttachmentRequest::fromArgs(CreateAttachmentRequest(5, 7, -1, "a", 1).toArgs())
                .textMessageId(),
            -1);
  EXPECT_EQ(CreateAttachmentRequest().toString(), QStringLiteral("CreateAttachmentRequest[Null]"));
}

TEST(AttachmentUploadMessagesTest, CreateResponseCarriesTheAttachmentAndAnyError) {
  const CreateAttachmentResponse nothingCreated(6, Attachment());
  // Starts non-empty, so that a getter leaving it untouched could not pass the emptiness check.
  QByteArray item2("x");
  // Item indexes start at 0: after the request id and the error, the attachment is item 2.
  ASSERT_TRUE(nothingCreated.toArgs().getByteArray(2, &item2));
  EXPECT_TRUE(item2.isEmpty());
  const CreateAttachmentResponse readBack =
      CreateAttachmentResponse::fromArgs(nothingCreated.toArgs());
  // The response itself is valid even though nothing was created; a caller has to look at the
  // attachment too.
  EXPECT_FALSE(readBack.isNull());
  EXPECT_TRUE(readBack.attachment().isNull());

  LogCapture capture;
  const ResponseError error(QStringLiteral("Text message not found"));
  // The error arrives together with a null attachment, and both must be readable from the same
  // response.
  const CreateAttachmentResponse withError =
      CreateAttachmentResponse::fromArgs(items({i32(6), bytes(error.toByteArray()), bytes({})}));
  EXPECT_FALSE(withError.isNull());
  EXPECT_EQ(withError.error(), error);
  // Error bytes that do not decode give no error, not a null response.
  const CreateAttachmentResponse badError =
      CreateAttachmentResponse::fromArgs(items({i32(6), bytes("\xff"), bytes({})}));
  EXPECT_FALSE(badError.isNull());
  EXPECT_FALSE(badError.error().isError());
  // One line for the undecodable error; the two reads with good items add none.
  EXPECT_EQ(capture.texts(QtCriticalMsg).size(), 1);

  EXPECT_EQ(CreateAttachmentResponse(6, sampleAttachment()).toString(),
            QStringLiteral("CreateAttachmentResponse[m_requestId=6, m_error=ResponseError["
                           "m_errorCode=0, m_errorText=], m_attachment=") +
                sampleAttachment().toString() + QLatin1Char(']'));
  EXPECT_EQ(AttachmentCreatedEvent(sampleAttachment()).toString(),
            QStringLiteral("AttachmentCreatedEvent[m_attachment=") + sampleAttachment().toString() +
                QLatin1Char(']'));
}

// In the expected hex each item is a tag byte followed by its value, low byte first: 06 with
// request id 3, 08 with attachment id 4 in eight bytes, and 02 with the one-byte code 3, which is
// WrongChunkOffsetError.
TEST(AttachmentUploadMessagesTest, AppendResponseKeepsItsOutcomeInTheCode) {
  // Item 1 is always the empty byte array, five bytes: the tag and a zero length.
  EXPECT_EQ(AppendAttachmentChunkResponse(3, 4, AppendAttachmentChunkError::WrongChunkOffsetError)
                .toArgs()
                .toByteArray()
                .toHex(),
            QByteArray("0603000000"
                       "1800000000"
                       "080400000000000000"
                       "0203"));
  LogCapture capture;
  // Each row pairs a list with the response it must give and the Critical lines it may cause. A
  // missing code means NoError without a log line; an unknown one, 9 or -1, also gives NoError but
  // is reported.
  const struct {
    ArgList args;
    AppendAttachmentChunkResponse expected;
    QStringList logged;
  } rows[] = {
      {items({i32(3), bytes({}), i64(4)}),
       AppendAttachmentChunkResponse(3, 4, AppendAttachmentChunkError::NoError),
       {}},
      {items({i32(3), bytes({}), i64(4), i8(2)}),
       AppendAttachmentChunkResponse(3, 4, AppendAttachmentChunkError::WrongAttachmentStateError),
       {}},
      // Non-empty bytes in item 1 are not decoded.
      {items({i32(3), bytes("\x01\x02"), i64(4), i8(4)}),
       AppendAttachmentChunkResponse(3, 4, AppendAttachmentChunkError::ChunkDataTooLongError),
       {}},
      {items({i32(3), bytes({}), i64(4), i8(1), text("ignored")}),
       AppendAttachmentChunkResponse(
           3, 4, AppendAttachmentChunkError::AttachmentNotFoundByAttachmentIdError),
       {}},
      {items({i32(3), bytes({}), i64(4), i8(9)}),
       AppendAttachmentChunkResponse(3, 4, AppendAttachmentChunkError::NoError),
       {QStringLiteral("Unexpected value: 9")}},
      {items({i32(3), bytes({}), i64(4), i8(-1)}),
       AppendAttachmentChunkResponse(3, 4, AppendAttachmentChunkError::NoError),
       {QStringLiteral("Unexpected value: -1")}},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.args.toString().toStdString());
    // Drops the lines of the previous row, as the comparison below is against the complete log.
    capture.clear();
    const AppendAttachmentChunkResponse read = AppendAttachmentChunkResponse::fromArgs(row.args);
    EXPECT_FALSE(read.isNull());
    EXPECT_EQ(read, row.expected);
    // Holds for failures as well: code 4 is a failed append, yet error() stays empty. Testing
    // error() alone would take it for a success.
    EXPECT_FALSE(read.error().isError());
    EXPECT_EQ(capture.texts(QtCriticalMsg), row.logged);
  }
  // The text has two entries that begin with m_error: the base class's empty error, and the name
  // of the outcome code, which is the one that tells what happened.
  EXPECT_EQ(
      AppendAttachmentChunkResponse(3, 4, AppendAttachmentChunkError::FileWriteError).toString(),
      QStringLiteral("AppendAttachmentChunkResponse[m_requestId=3, m_error=ResponseError["
                     "m_errorCode=0, m_errorText=], m_attachmentId=4, "
                     "m_error.name()=FileWriteError]"));
}

// A queued connection copies its arguments through the meta-type system, so the type has to be
// known there, be copyable without loss and have a default value.
TEST(AttachmentUploadMessagesTest, AppendResponseTravelsAsAQueuedSignalArgument) {
  const AppendAttachmentChunkResponse response(3, 4, AppendAttachmentChunkError::UnknownError);
  const QMetaType type = QMetaType::fromType<AppendAttachmentChunkResponse>();
  ASSERT_TRUE(type.isValid());
  // The name includes the namespace; Qt looks types up by name, so a short name would be a
  // different entry.
  EXPECT_EQ(QByteArray(type.name()),
            QByteArray("client_server_protocol::AppendAttachmentChunkResponse"));
  const QVariant variant = QVariant::fromValue(response);
  EXPECT_EQ(variant.value<AppendAttachmentChunkResponse>(), response);
  // Built from the type alone, the variant holds a default-constructed response, which is the null
  // one.
  const QVariant defaulted(type);
  EXPECT_TRUE(defaulted.value<AppendAttachmentChunkResponse>().isNull());
}

TEST(AttachmentUploadMessagesTest, AppendErrorCodesAndNames) {
  // The position in the array is the code's number, so the order must not change: index 3 is
  // WrongChunkOffsetError.
  const char *const names[] = {"NoError",
                               "AttachmentNotFoundByAttachmentIdError",
                               "WrongAttachmentStateError",
                               "WrongChunkOffsetError",
                               "ChunkDataTooLongError",
                               "FileWriteError",
                               "UnknownError"};
  LogCapture capture;
  // Walks the codes 0 to 6 both ways; the fixed bound must grow together with the names when a
  // code is added.
  for (int number = 0; number < 7; ++number) {
    const AppendAttachmentChunkError error = AppendAttachmentChunkError::fromInt(number);
    EXPECT_EQ(error.toInt(), number);
    EXPECT_EQ(error.name(), QLatin1StringView(names[number]));
  }
  EXPECT_TRUE(capture.isEmpty());
  // 7 is the first number past the end. 256 has a zero low byte, so if it were cut to eight bits
  // before the check it would pass as NoError without a log line.
  for (const int other : {7, -1, 256}) {
    capture.clear();
    EXPECT_EQ(AppendAttachmentChunkError::fromInt(other), AppendAttachmentChunkError::NoError);
    EXPECT_EQ(capture.texts(QtCriticalMsg),
              QStringList{QStringLiteral("Unexpected value: %1").arg(other)});
  }
  capture.clear();
  // The cast gets round fromInt and its fallback, leaving a value with no name. name() then
  // returns the number as text and logs it, this time in quotes and with a different message.
  const AppendAttachmentChunkError forced(static_cast<AppendAttachmentChunkError::Value>(9));
  EXPECT_EQ(forced.name(), QStringLiteral("9"));
  EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{QStringLiteral("Unexpected m_value: \"9\"")});
}

// Payload bytes appear only as a count, so a long chunk does not fill the log; ids, offsets and
// progress are printed in full.
TEST(AttachmentUploadMessagesTest, TextFormsShowByteCountsAndFields) {
  const QByteArray chunk("SECRETBYTES");
  const QString chunkText = AppendAttachmentChunkRequest(8, 41, 64, chunk).toString();
  // SECRETBYTES has 11 characters, hence the size 11, and none of them is in the expected text.
  EXPECT_EQ(chunkText,
            QStringLiteral("AppendAttachmentChunkRequest[requestId()=8, m_attachmentId=41, "
                           "m_chunkOffset=64, m_chunkData.size()=11]"));
  EXPECT_EQ(
      AttachmentUploadProgressEvent(41, 5).toString(),
      QStringLiteral("AttachmentUploadProgressEvent[m_attachmentId=41, m_numberOfBytesDone=5]"));
  EXPECT_EQ(AttachmentChecksumCalculationProgressBroadcast(41, 6).toString(),
            QStringLiteral("AttachmentChecksumCalculationProgressBroadcast[m_attachmentId=41, "
                           "m_numberOfBytesDone=6]"));
  EXPECT_EQ(AttachmentFileInfoRequest(9, 41).toString(),
            QStringLiteral("AttachmentFileInfoRequest[requestId()=9, m_attachmentId=41]"));
  // Four items, no error item.
  const ArgList info = AttachmentFileInfoResponse(9, 41, true, 77).toArgs();
  EXPECT_EQ(info.toByteArray(), items({i32(9), i64(41), flag(true), i64(77)}).toByteArray());
  // The text shows an empty error although the list above has no item for one: the entry comes
  // with the response's common fields, not from what was sent.
  EXPECT_EQ(AttachmentFileInfoResponse(9, 41, true, 77).toString(),
            QStringLiteral("AttachmentFileInfoResponse[m_requestId=9, m_error=ResponseError["
                           "m_errorCode=0, m_errorText=], m_attachmentId=41, "
                           "m_isFileExistOnServer=true, m_uploadedPartSize=77]"));
}

}  // namespace

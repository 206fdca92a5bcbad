/*
 * Checks the messages that rename, delete, move or change an existing attachment, from their list
 * form to their printed text. Good values must survive a round trip, malformed lists must read as
 * the null message, and a refused request must be matched with its own response type. Lists are
 * put together item by item, so a test can give one item a wrong type on purpose. Where a test
 * holds a LogCapture, an empty capture shows that the input was accepted without a Critical line.
 */
#include <gmock/gmock.h>

#include "AttachmentMessageChecks.h"
#include "attachment/delete/AttachmentDeletedEvent.h"
#include "attachment/delete/DeleteAttachmentRequest.h"
#include "attachment/delete/DeleteAttachmentResponse.h"
#include "attachment/download/AttachmentChunkRequest.h"
#include "attachment/move_to_another_text_message/MoveAttachmentToAnotherTextMessageRequest.h"
#include "attachment/move_to_another_text_message/MoveAttachmentToAnotherTextMessageResponse.h"
#include "attachment/thumbnail/SetAttachmentThumbnailRequest.h"
#include "attachment/thumbnail/SetAttachmentThumbnailResponse.h"
#include "attachment/update/AttachmentChangedEvent.h"
#include "attachment/update/RenameAttachmentRequest.h"
#include "attachment/update/RenameAttachmentResponse.h"
#include "attachment/update/SetAttachmentFileChecksumRequest.h"
#include "attachment/update/SetAttachmentFileChecksumResponse.h"
#include "attachment/update/UpdateAttachmentStateRequest.h"
#include "attachment/update/UpdateAttachmentStateResponse.h"
#include "attachment/upload/AppendAttachmentChunkRequest.h"
#include "core/ResponseError.h"

namespace {

using namespace attachment_message_checks::item;
using namespace client_server_protocol;
using attachment_message_checks::expectWrongArgs;
using attachment_message_checks::sampleAttachment;
using test_support::LogCapture;

// Shared by the round trips, the text rows and the refusal checks; it prints with error code 1.
const ResponseError kNotFound(QStringLiteral("Attachment not found by attachmentId."));

TEST(AttachmentChangeMessagesTest, RoundTripsAndClones) {
  expectRoundTripsAndClones(UpdateAttachmentStateRequest(
      1, 41, AttachmentState::ChecksumVerificationOnServerSideMismatch));
  expectRoundTripsAndClones(RenameAttachmentRequest(2, 41, QStringLiteral("n\u00e4me.doc")));
  // An empty name is as valid a value as a full one, and so is the empty checksum below.
  expectRoundTripsAndClones(RenameAttachmentRequest(2, 41, QString()));
  expectRoundTripsAndClones(SetAttachmentFileChecksumRequest(3, 41, QByteArray(20, '\xab')));
  expectRoundTripsAndClones(SetAttachmentFileChecksumRequest(3, 41, QByteArray()));
  expectRoundTripsAndClones(DeleteAttachmentRequest(4, 41));
  expectRoundTripsAndClones(MoveAttachmentToAnotherTextMessageRequest(5, 41, 77));
  expectRoundTripsAndClones(AttachmentChangedEvent(sampleAttachment()));
  // A null attachment inside the event must survive too, without making the event itself null.
  expectRoundTripsAndClones(AttachmentChangedEvent(Attachment()));
  expectRoundTripsAndClones(AttachmentDeletedEvent(41));
  // Each response is tried both as a success, with an empty error, and as a failure.
  for (const ResponseError &error : {ResponseError(), kNotFound}) {
    expectRoundTripsAndClones(UpdateAttachmentStateResponse(1, error));
    expectRoundTripsAndClones(RenameAttachmentResponse(2, error));
    expectRoundTripsAndClones(SetAttachmentFileChecksumResponse(3, error));
    expectRoundTripsAndClones(DeleteAttachmentResponse(4, error));
    expectRoundTripsAndClones(MoveAttachmentToAnotherTextMessageResponse(5, error));
  }
}

TEST(AttachmentChangeMessagesTest, MalformedListsReadAsNull) {
  // 15 is a known state number, but the state item must be an Int8; an Int16 is refused rather
  // than narrowed.
  expectWrongArgs<UpdateAttachmentStateRequest>(items({i32(1), i64(41), i16(15)}));
  expectWrongArgs<UpdateAttachmentStateRequest>(items({i32(1), i64(41)}));
  EXPECT_EQ(UpdateAttachmentStateRequest().attachmentState(), AttachmentState::Initial);
  // Byte arrays and strings are not interchangeable: the name must be a string here, and the
  // checksum in the next check must be bytes, not hex text.
  expectWrongArgs<RenameAttachmentRequest>(items({i32(2), i64(41), bytes("a")}));
  expectWrongArgs<SetAttachmentFileChecksumRequest>(items({i32(3), i64(41), text("0aff")}));
  expectWrongArgs<DeleteAttachmentRequest>(items({i32(4)}));
  // Both items are present, yet the request id must be an Int32, so the list is refused.
  expectWrongArgs<DeleteAttachmentRequest>(items({i64(4), i64(41)}));
  expectWrongArgs<MoveAttachmentToAnotherTextMessageRequest>(items({i32(5), i64(41)}));
  expectWrongArgs<AttachmentChangedEvent>(items({i64(41)}));
  // The item has the right type, but its content does not decode as an attachment, and that makes
  // the whole event null.
  expectWrongArgs<AttachmentChangedEvent>(items({bytes("\x01")}));
  expectWrongArgs<AttachmentDeletedEvent>(items({}));
  EXPECT_EQ(AttachmentDeletedEvent().attachmentId(), 0);
  // These responses need exactly two leading items, so one list lacks the error and the other
  // holds it as a string instead of bytes.
  const ArgList one = items({i32(1)});
  const ArgList mistyped = items({i32(1), text("")});
  for (const ArgList &args : {one, mistyped}) {
    expectWrongArgs<UpdateAttachmentStateResponse>(args);
    expectWrongArgs<RenameAttachmentResponse>(args);
    expectWrongArgs<SetAttachmentFileChecksumResponse>(args);
    expectWrongArgs<DeleteAttachmentResponse>(args);
    expectWrongArgs<MoveAttachmentToAnotherTextMessageResponse>(args);
  }
}

// An unknown state number differs from a malformed list: the request stays usable, falls back to
// Initial and leaves a log line. 15 is read as ReadyForDownloadFromServerToClient without a log
// line.
TEST(AttachmentChangeMessagesTest, StateRequestReadsUnknownNumbersAsInitial) {
  LogCapture capture;
  EXPECT_EQ(
      UpdateAttachmentStateRequest::fromArgs(items({i32(1), i64(41), i8(15)})),
      UpdateAttachmentStateRequest(1, 41, AttachmentState::ReadyForDownloadFromServerToClient));
  EXPECT_TRUE(capture.isEmpty());
  // Even 0 is reported as unexpected, so Initial is reached here as the fallback and not as a
  // number the reader accepts.
  for (const qint8 other : {2, 0, -1}) {
    // The capture outlives the loop; without clearing, the line for 2 would still be there when 0
    // is checked.
    capture.clear();
    const UpdateAttachmentStateRequest read =
        UpdateAttachmentStateRequest::fromArgs(items({i32(1), i64(41), i8(other)}));
    EXPECT_FALSE(read.isNull());
    EXPECT_EQ(read.attachmentState(), AttachmentState::Initial);
    EXPECT_EQ(capture.texts(QtCriticalMsg),
              QStringList{QStringLiteral("Unexpected intValue: %1").arg(other)});
  }
  EXPECT_EQ(UpdateAttachmentStateRequest(1, 41, AttachmentState::UploadFromClientToServerFailed)
                .toString(),
            QStringLiteral("UpdateAttachmentStateRequest[requestId()=1, m_attachmentId=41, "
                           "m_attachmentState.name()=UploadFromClientToServerFailed]"));
}

TEST(AttachmentChangeMessagesTest, ItemsAndTexts) {
  LogCapture capture;
  // Comparing serialized bytes pins the item types as well as the values and their order.
  EXPECT_EQ(DeleteAttachmentRequest(12, 34).toArgs().toByteArray(),
            items({i32(12), i64(34)}).toByteArray());
  // An item that is present but empty is a valid value, unlike a missing one: the checksum reads
  // as empty and the request is not null. The attachment event below follows the same rule with a
  // null attachment.
  const SetAttachmentFileChecksumRequest emptyChecksum =
      SetAttachmentFileChecksumRequest::fromArgs(items({i32(3), i64(41), bytes({})}));
  EXPECT_FALSE(emptyChecksum.isNull());
  EXPECT_TRUE(emptyChecksum.attachmentFileChecksum().isEmpty());
  const AttachmentChangedEvent nullAttachment =
      AttachmentChangedEvent::fromArgs(items({bytes({})}));
  EXPECT_FALSE(nullAttachment.isNull());
  EXPECT_TRUE(nullAttachment.attachment().isNull());
  EXPECT_EQ(
      DeleteAttachmentResponse::fromArgs(DeleteAttachmentResponse(4, kNotFound).toArgs()).error(),
      kNotFound);
  EXPECT_EQ(DeleteAttachmentResponse(4, kNotFound).toArgs().count(), 2);
  EXPECT_TRUE(capture.isEmpty());

  // The texts are not uniform: the checksum request prints its request id, while rename, delete
  // and move leave it out. The checksum is printed as hex, so the bytes 0a and ff give 0aff, and a
  // null message prints only [Null].
  const struct {
    QString text;
    QString expected;
  } rows[] = {
      {RenameAttachmentRequest(2, 41, "b.txt").toString(),
       "RenameAttachmentRequest[m_attachmentId=41, m_attachmentFileName=b.txt]"},
      {DeleteAttachmentRequest(4, 41).toString(), "DeleteAttachmentRequest[m_attachmentId=41]"},
      {MoveAttachmentToAnotherTextMessageRequest(5, 41, 77).toString(),
       "MoveAttachmentToAnotherTextMessageRequest[m_attachmentIdToBeMoved=41, "
       "m_textMessageIdToMoveInto=77]"},
      {SetAttachmentFileChecksumRequest(3, 41, QByteArray("\x0a\xff", 2)).toString(),
       "SetAttachmentFileChecksumRequest[requestId()=3, m_attachmentId=41, "
       "m_attachmentFileChecksum=0aff]"},
      {SetAttachmentFileChecksumRequest().toString(), "SetAttachmentFileChecksumRequest[Null]"},
      {AttachmentDeletedEvent(41).toString(), "AttachmentDeletedEvent[m_attachmentId=41]"},
      {AttachmentChangedEvent(sampleAttachment()).toString(),
       "AttachmentChangedEvent[m_attachment=" + sampleAttachment().toString() + "]"},
      {RenameAttachmentResponse(2, kNotFound).toString(),
       "RenameAttachmentResponse[m_requestId=2, m_error=ResponseError[m_errorCode=1, "
       "m_errorText=Attachment not found by attachmentId.]]"},
      {MoveAttachmentToAnotherTextMessageResponse().toString(),
       "MoveAttachmentToAnotherTextMessageResponse[Null]"},
  };
  for (const auto &row : rows) {
    EXPECT_EQ(row.text, row.expected);
  }
}

// Asks the factory for the answer to a refused request and checks its class, its numeric type id
// and its content. The request id must be copied from the request, since that is how the answer is
// matched to it.
template <typename Expected>
void expectErrorResponse(const Request &request, int responseTypeId) {
  SCOPED_TRACE(request.toString().toStdString());
  const auto response = NetworkMessage::createErrorResponse(request, kNotFound);
  const auto *typed = dynamic_cast<const Expected *>(response.get());
  // The fatal form leaves the function at once; going on would dereference a null pointer when the
  // factory built nothing or another class.
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(typed->type().toInt(), responseTypeId);
  EXPECT_EQ(*typed, Expected(request.requestId(), kNotFound));
}

// The type ids are written as plain numbers, so a renumbered message type fails here even if both
// sides of the code agree on the new number. A request without a response of its own yields a null
// pointer and, as the last check shows, no Critical line.
TEST(AttachmentChangeMessagesTest, RefusalsAreAnsweredByTheirOwnResponses) {
  LogCapture capture;
  expectErrorResponse<UpdateAttachmentStateResponse>(
      UpdateAttachmentStateRequest(11, 41, AttachmentState::Initial), 75);
  expectErrorResponse<SetAttachmentThumbnailResponse>(
      SetAttachmentThumbnailRequest(12, 41, QByteArray("x")), 138);
  expectErrorResponse<RenameAttachmentResponse>(RenameAttachmentRequest(13, 41, "a"), 191);
  expectErrorResponse<DeleteAttachmentResponse>(DeleteAttachmentRequest(14, 41), 193);
  expectErrorResponse<SetAttachmentFileChecksumResponse>(
      SetAttachmentFileChecksumRequest(15, 41, QByteArray(20, 'c')), 267);
  // These requests are refused otherwise: no response is built here.
  EXPECT_TRUE(NetworkMessage::createErrorResponse(
                  MoveAttachmentToAnotherTextMessageRequest(16, 41, 77), kNotFound)
                  .isNull());
  EXPECT_TRUE(NetworkMessage::createErrorResponse(
                  AppendAttachmentChunkRequest(17, 41, 0, QByteArray("x")), kNotFound)
                  .isNull());
  EXPECT_TRUE(NetworkMessage::createErrorResponse(AttachmentChunkRequest(18, 41, 0, 10), kNotFound)
                  .isNull());
  EXPECT_TRUE(capture.isEmpty());
}

}  // namespace

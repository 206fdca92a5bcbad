/*
 * Checks the messages that fetch and set an attachment's thumbnail. Values must survive a round
 * trip, incomplete or mistyped lists must read as the null message, and the printed text must give
 * the image's length instead of its bytes. An empty image is valid in both directions, so
 * emptiness must not be confused with a missing item.
 */
#include <gmock/gmock.h>

#include "AttachmentMessageChecks.h"
#include "attachment/thumbnail/AttachmentThumbnailRequest.h"
#include "attachment/thumbnail/AttachmentThumbnailResponse.h"
#include "attachment/thumbnail/SetAttachmentThumbnailRequest.h"
#include "attachment/thumbnail/SetAttachmentThumbnailResponse.h"
#include "core/ResponseError.h"

namespace {

using namespace attachment_message_checks::item;
using attachment_message_checks::expectWrongArgs;
using client_server_protocol::AttachmentThumbnailRequest;
using client_server_protocol::AttachmentThumbnailResponse;
using client_server_protocol::ResponseError;
using client_server_protocol::SetAttachmentThumbnailRequest;
using client_server_protocol::SetAttachmentThumbnailResponse;
using test_support::LogCapture;

// The 16 bytes matter to the text checks, which expect a length of 16; the messages treat them as
// plain bytes.
const QByteArray kPng = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452");

TEST(AttachmentThumbnailMessagesTest, RoundTripsAndClones) {
  const ResponseError error(QStringLiteral("Cannot read attachment thumbnail"));
  expectRoundTripsAndClones(SetAttachmentThumbnailRequest(1, 41, kPng));
  expectRoundTripsAndClones(SetAttachmentThumbnailRequest(1, 41, QByteArray()));
  expectRoundTripsAndClones(SetAttachmentThumbnailResponse(1, ResponseError()));
  expectRoundTripsAndClones(SetAttachmentThumbnailResponse(1, error));
  expectRoundTripsAndClones(AttachmentThumbnailRequest(2, 41));
  // Repeating the sample 100 times gives a 1600-byte image, so a longer payload is covered too.
  expectRoundTripsAndClones(AttachmentThumbnailResponse(2, ResponseError(), 41, kPng.repeated(100)));
  // A failed fetch carries its error, the attachment id and an empty image.
  expectRoundTripsAndClones(AttachmentThumbnailResponse(2, error, 41, QByteArray()));
}

TEST(AttachmentThumbnailMessagesTest, MalformedListsReadAsNull) {
  // The image item must be a byte array; a string is refused even though its position is right.
  expectWrongArgs<SetAttachmentThumbnailRequest>(items({i32(1), i64(41), text("png")}));
  expectWrongArgs<SetAttachmentThumbnailRequest>(items({i32(1), i64(41)}));
  expectWrongArgs<SetAttachmentThumbnailResponse>(items({i32(1)}));
  // An empty string does not pass for an empty error, which must be an empty byte array.
  expectWrongArgs<SetAttachmentThumbnailResponse>(items({i32(1), text("")}));
  // The attachment id must be an Int64; the Int32 is not widened, although 41 would fit.
  expectWrongArgs<AttachmentThumbnailRequest>(items({i32(2), i32(41)}));
  // Here the image is missing, and in the next list the error is, which moves the id into the
  // error's place. Neither gap is filled with a default.
  expectWrongArgs<AttachmentThumbnailResponse>(items({i32(2), bytes({}), i64(41)}));
  expectWrongArgs<AttachmentThumbnailResponse>(items({i32(2), i64(41), bytes(kPng)}));
}

TEST(AttachmentThumbnailMessagesTest, ItemsAndTexts) {
  LogCapture capture;
  // An empty image is a request all the same.
  const SetAttachmentThumbnailRequest empty =
      SetAttachmentThumbnailRequest::fromArgs(items({i32(1), i64(41), bytes({})}));
  EXPECT_FALSE(empty.isNull());
  EXPECT_TRUE(empty.thumbnailImageData().isEmpty());

  const ResponseError error(QStringLiteral("Cannot read attachment thumbnail"));
  const ArgList failed = AttachmentThumbnailResponse(2, error, 41, QByteArray()).toArgs();
  // The comparison fixes the item order of a failure: request id, error, attachment id, empty
  // image.
  EXPECT_EQ(failed.toByteArray(),
            items({i32(2), bytes(error.toByteArray()), i64(41), bytes({})}).toByteArray());
  const AttachmentThumbnailResponse read = AttachmentThumbnailResponse::fromArgs(failed);
  EXPECT_FALSE(read.isNull());
  EXPECT_EQ(read.error(), error);
  EXPECT_TRUE(read.thumbnailImageData().isEmpty());

  // A third item is ignored.
  EXPECT_EQ(
      SetAttachmentThumbnailResponse::fromArgs(items({i32(1), bytes(error.toByteArray()), i64(5)})),
      SetAttachmentThumbnailResponse(1, error));
  // The reads above, the surplus item included, must not have logged anything at Critical level.
  EXPECT_TRUE(capture.isEmpty());

  // The set request prints length() of the image, and so does the fetch response below; neither
  // text contains the bytes themselves.
  EXPECT_EQ(SetAttachmentThumbnailRequest(1, 41, kPng).toString(),
            QStringLiteral("SetAttachmentThumbnailRequest[requestId()=1, m_attachmentId=41, "
                           "m_thumbnailImageData.length()=16]"));
  EXPECT_EQ(SetAttachmentThumbnailRequest().toString(),
            QStringLiteral("SetAttachmentThumbnailRequest[Null]"));
  EXPECT_EQ(AttachmentThumbnailRequest(2, 41).toString(),
            QStringLiteral("AttachmentThumbnailRequest[requestId()=2, m_attachmentId=41]"));
  EXPECT_EQ(AttachmentThumbnailResponse(2, error, 41, kPng).toString(),
            QStringLiteral("AttachmentThumbnailResponse[m_requestId=2, m_error=ResponseError["
                           "m_errorCode=1, m_errorText=Cannot read attachment thumbnail], "
                           "m_attachmentId=41, m_thumbnailImageData.length()=16]"));
  // A success is printed with its error spelled out as code 0 and an empty text, not left out.
  EXPECT_EQ(SetAttachmentThumbnailResponse(1, ResponseError()).toString(),
            QStringLiteral("SetAttachmentThumbnailResponse[m_requestId=1, m_error=ResponseError["
                           "m_errorCode=0, m_errorText=]]"));
}

}  // namespace

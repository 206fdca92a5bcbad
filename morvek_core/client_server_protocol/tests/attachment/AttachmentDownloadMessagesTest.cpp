/*
 * Checks the request for a chunk of an attachment and the response that brings its bytes. The
 * request's length item is optional with a default, so the tests separate a missing length from a
 * mistyped one. The response has an error and a data item side by side, and both must be present
 * even when one of them is empty.
 */
#include <gmock/gmock.h>

#include <QRandomGenerator>

#include "AttachmentMessageChecks.h"
#include "attachment/download/AttachmentChunkRequest.h"
#include "attachment/download/AttachmentChunkResponse.h"
#include "core/ResponseError.h"

namespace {

using namespace attachment_message_checks::item;
using attachment_message_checks::expectWrongArgs;
using client_server_protocol::AttachmentChunkRequest;
using client_server_protocol::AttachmentChunkResponse;
using client_server_protocol::ResponseError;
using test_support::LogCapture;

// Three items give the default length 1024000, a fourth replaces it, and a fifth is ignored.
// Reading then writing thus turns a three-item list into a four-item one.
TEST(AttachmentDownloadMessagesTest, ChunkRequestLength) {
  const struct {
    ArgList args;
    AttachmentChunkRequest expected;
  } rows[] = {
      {items({i32(1), i64(2), i64(3)}), AttachmentChunkRequest(1, 2, 3, 1024000)},
      {items({i32(1), i64(2), i64(3), i32(4096)}), AttachmentChunkRequest(1, 2, 3, 4096)},
      {items({i32(1), i64(2), i64(3), i32(4096), text("more")}),
       AttachmentChunkRequest(1, 2, 3, 4096)},
      // The length is taken as read; bounds are the storage's business.
      {items({i32(1), i64(2), i64(3), i32(0)}), AttachmentChunkRequest(1, 2, 3, 0)},
      {items({i32(1), i64(2), i64(3), i32(-5)}), AttachmentChunkRequest(1, 2, 3, -5)},
  };
  LogCapture capture;
  for (const auto &row : rows) {
    // Names the failing row by its list, as the checks below are the same for each row.
    SCOPED_TRACE(row.args.toString().toStdString());
    const AttachmentChunkRequest read = AttachmentChunkRequest::fromArgs(row.args);
    EXPECT_FALSE(read.isNull());
    EXPECT_EQ(read, row.expected);
    // The length is always written, also when it was read as the default.
    EXPECT_EQ(read.toArgs().count(), 4);
    expectRoundTripsAndClones(read);
  }
  EXPECT_TRUE(capture.isEmpty());
  EXPECT_EQ(AttachmentChunkRequest(1, 2, 3, 1024000).toString(),
            QStringLiteral("AttachmentChunkRequest[requestId()=1, m_attachmentId=2, "
                           "m_dataChunkOffset=3, m_dataChunkLength=1024000]"));
}

TEST(AttachmentDownloadMessagesTest, MalformedListsReadAsNull) {
  // The length may be missing, but when present it must be an Int32; an Int64 does not fall back
  // to the default.
  expectWrongArgs<AttachmentChunkRequest>(items({i32(1), i64(2), i64(3), i64(4096)}));
  expectWrongArgs<AttachmentChunkRequest>(items({i32(1), i64(2)}));
  expectWrongArgs<AttachmentChunkRequest>(items({i32(1), i32(2), i64(3)}));
  // The null request holds length 0, not the default.
  EXPECT_EQ(AttachmentChunkRequest().dataChunkLength(), 0);

  expectWrongArgs<AttachmentChunkResponse>(items({i32(1), bytes({}), i64(3), i64(4096)}));
  // Without the error item, the attachment id stands where bytes are expected, so the list is
  // refused.
  expectWrongArgs<AttachmentChunkResponse>(items({i32(1), i64(3), i64(4096), bytes("x")}));
  expectWrongArgs<AttachmentChunkResponse>(
      items({i32(1), bytes({}), i64(3), i64(4096), text("x")}));
}

TEST(AttachmentDownloadMessagesTest, ChunkResponseCarriesDataOrAnError) {
  const ResponseError error(QStringLiteral("Cannot read attachment chunk"));
  const AttachmentChunkResponse failed(7, error, 3, 4096, QByteArray());
  const ArgList args = failed.toArgs();
  // A failed response still has five items: the data goes out as an empty byte array and is not
  // dropped.
  EXPECT_EQ(
      args.toByteArray(),
      items({i32(7), bytes(error.toByteArray()), i64(3), i64(4096), bytes({})}).toByteArray());
  const AttachmentChunkResponse read = AttachmentChunkResponse::fromArgs(args);
  EXPECT_FALSE(read.isNull());
  EXPECT_EQ(read.error(), error);
  EXPECT_TRUE(read.data().isEmpty());
  expectRoundTripsAndClones(failed);

  // A whole default-sized chunk of incompressible bytes, compressed or not, byte for byte.
  QByteArray chunk(1024000, Qt::Uninitialized);
  // The fixed seed gives the same bytes on each run, so a failure can be repeated.
  QRandomGenerator generator(33);
  // fillRange counts 32-bit words: 1024000 / 4 = 256000 words fill the buffer exactly. A size not
  // divisible by 4 would leave uninitialized bytes at the end.
  generator.fillRange(reinterpret_cast<quint32 *>(chunk.data()), chunk.size() / 4);
  expectRoundTripsAndClones(AttachmentChunkResponse(8, ResponseError(), 3, 1024000 * 5, chunk));
  // The opposite case: one repeated byte, which compresses very well.
  expectRoundTripsAndClones(AttachmentChunkResponse(8, ResponseError(), 3, 0, QByteArray(1024000, 'z')));

  // Created only now, so that the count at the end covers just the checks that follow.
  LogCapture capture;
  // The data appears as its size, 6, and its content stays out of the text.
  EXPECT_EQ(AttachmentChunkResponse(8, ResponseError(), 3, 0, QByteArray("SECRET")).toString(),
            QStringLiteral("AttachmentChunkResponse[m_requestId=8, m_error=ResponseError["
                           "m_errorCode=0, m_errorText=], m_attachmentId=3, m_offset=0, "
                           "m_data.size()=6]"));
  // Error bytes that do not decode give no error, not a null response.
  const AttachmentChunkResponse badError = AttachmentChunkResponse::fromArgs(
      items({i32(8), bytes("\xff"), i64(3), i64(0), bytes("abc")}));
  EXPECT_EQ(badError, AttachmentChunkResponse(8, ResponseError(), 3, 0, QByteArray("abc")));
  // The undecodable error is reported exactly once, although the response is accepted.
  EXPECT_EQ(capture.texts(QtCriticalMsg).size(), 1);
}

}  // namespace

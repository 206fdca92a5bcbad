/*
 * Feeds upload progress to the sender under a clock set by hand and checks which announcements
 * reach the room. It covers the throttling, the final announcement, and the two inputs that are
 * logged and not sent.
 */
#include "AttachmentStorageTestFixture.h"
#include "LogCapture.h"
#include "MonotonicClock.h"
#include "impl/AttachmentUploadProgressEventSender.h"

namespace attachment_file_storage_test {
namespace {

using attachment_file_storage_impl::AttachmentUploadProgressEventSender;

TEST_F(AttachmentStorageTest, progressIsThrottledButTheCompleteFileIsAlwaysAnnounced) {
  addAttachment(2, 1000);
  AttachmentUploadProgressEventSender *sender =
      AttachmentUploadProgressEventSender::instance(m_server.get());
  ASSERT_NE(sender, nullptr);
  EXPECT_EQ(AttachmentUploadProgressEventSender::instance(m_server.get()), sender);

  FixedMonotonicClock clock(0);
  // A chunk every 100 ms: the entry of the first event is purged by the call at 600 ms, so the
  // call at 700 ms sends again.
  for (qint64 t = 0; t <= 800; t += 100) {
    clock.set(t);
    // The first eight calls report 100 to 800 bytes. The last reports the full 1000, so it goes
    // out only 100 ms after the one at 700 ms.
    sender->onAttachmentChunkAppended(2, t == 800 ? 1000 : 100 + t);
  }
  QStringList numbers;
  for (const FakeServer::Sent &sent : m_server->m_sent) {
    EXPECT_EQ(sent.roomId, 10);
    // The text after the key still holds the closing bracket, hence "100]".
    numbers.append(sent.text.section(QStringLiteral("m_numberOfBytesDone="), 1));
  }
  EXPECT_EQ(numbers, (QStringList{QStringLiteral("100]"), QStringLiteral("800]"),
                                  QStringLiteral("1000]")}));

  m_server->m_sent.clear();
  test_support::LogCapture log;
  // One byte more than the attachment's size of 1000, then an id that was not stored.
  sender->onAttachmentChunkAppended(2, 1001);
  sender->onAttachmentChunkAppended(3, 1);
  EXPECT_EQ(log.texts(QtCriticalMsg),
            (QStringList{QStringLiteral("attachment.fileSize() < numberOfUploadedBytes"),
                         QStringLiteral("Attachment not found by attachmentId= 3")}));
  EXPECT_TRUE(m_server->m_sent.isEmpty());
}

}  // namespace
}  // namespace attachment_file_storage_test

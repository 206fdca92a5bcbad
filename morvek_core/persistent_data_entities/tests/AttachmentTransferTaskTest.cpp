/*
 * Checks the state codes of upload and download tasks, then the tasks themselves: null defaults,
 * text form and equality. The two state types share codes 1 and 2, but 3 is valid for downloads
 * alone. Log captures separate silent conversions from those that must report a bad code.
 */
#include <gtest/gtest.h>

#include "AttachmentDownloadTask.h"
#include "AttachmentUploadTask.h"
#include "LogCapture.h"

namespace {

TEST(AttachmentTransferTaskStateTest, MembersRoundTrip) {
  test_support::LogCapture capture;
  EXPECT_EQ(AttachmentUploadTaskState::fromInt(1).name(), "Active");
  EXPECT_EQ(AttachmentUploadTaskState::fromInt(2).name(), "Paused");
  EXPECT_EQ(AttachmentDownloadTaskState::fromInt(1).name(), "Active");
  EXPECT_EQ(AttachmentDownloadTaskState::fromInt(2).name(), "Paused");
  EXPECT_EQ(AttachmentDownloadTaskState::fromInt(3), AttachmentDownloadTaskState::Completed);
  EXPECT_EQ(AttachmentDownloadTaskState::fromInt(3).name(), "Completed");
  // One capture spans all conversions and names above, so a listed code that logs anything fails
  // here.
  EXPECT_TRUE(capture.isEmpty());
}

TEST(AttachmentTransferTaskStateTest, OtherCodesGiveActiveWithOneLine) {
  struct Case {
    int code;
    bool upload;
  };
  // 3 is a download state only.
  const Case cases[] = {{3, true}, {0, true}, {-1, true}, {0, false}, {4, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << (c.upload ? " upload" : " download"));
    // A new capture for each case, so the expected list holds exactly the one line of that code.
    test_support::LogCapture capture;
    const int result = c.upload ? AttachmentUploadTaskState::fromInt(c.code).toInt()
                                : AttachmentDownloadTaskState::fromInt(c.code).toInt();
    EXPECT_EQ(result, 1);
    EXPECT_EQ(capture.texts(QtCriticalMsg),
              QStringList{QStringLiteral("Unexpected value: %1").arg(c.code)});
  }
}

TEST(AttachmentTransferTaskStateTest, NameOfUnlistedCodeIsDecimalWithOneLine) {
  test_support::LogCapture capture;
  // The cast gets 3 past fromInt, which would have turned it into Active. name() then has to fall
  // back to the number and log it.
  EXPECT_EQ(AttachmentUploadTaskState(static_cast<AttachmentUploadTaskState::Value>(3)).name(),
            "3");
  EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{"Unexpected m_value: \"3\""});
}

// A null task still answers its getters, with id 0 and Active; only isNull and the text form show
// that it is null.
TEST(AttachmentTransferTaskTest, DefaultTasksAreNull) {
  const AttachmentUploadTask upload;
  EXPECT_TRUE(upload.isNull());
  EXPECT_EQ(upload.attachmentId(), 0);
  EXPECT_EQ(upload.state(), AttachmentUploadTaskState::Active);
  EXPECT_EQ(upload.toString(), "AttachmentUploadTask[Null]");
  EXPECT_EQ(AttachmentDownloadTask().toString(), "AttachmentDownloadTask[Null]");
}

TEST(AttachmentTransferTaskTest, PrintsAndComparesItsMembers) {
  // The space in the path shows that the text form prints paths without quotes or escapes.
  const AttachmentDownloadTask task(42, "/tmp/out file.bin",
                                    AttachmentDownloadTaskState::Completed);
  EXPECT_FALSE(task.isNull());
  EXPECT_EQ(task.toString(),
            "AttachmentDownloadTask[m_attachmentId=42, m_filePathName=/tmp/out file.bin, "
            "m_state.name()=Completed]");
  EXPECT_EQ(task, AttachmentDownloadTask(42, "/tmp/out file.bin",
                                         AttachmentDownloadTaskState::Completed));
  // Differs in the state alone, so equality has to include it.
  EXPECT_NE(task,
            AttachmentDownloadTask(42, "/tmp/out file.bin", AttachmentDownloadTaskState::Paused));
  // Id 0 and Active are also what a default task reports, yet a task constructed with them must
  // not equal the null one.
  EXPECT_NE(AttachmentUploadTask(0, QString(), AttachmentUploadTaskState::Active),
            AttachmentUploadTask());
  EXPECT_EQ(AttachmentUploadTask(7, "in", AttachmentUploadTaskState::Paused).toString(),
            "AttachmentUploadTask[m_attachmentId=7, m_filePathName=in, m_state.name()=Paused]");
}

}  // namespace

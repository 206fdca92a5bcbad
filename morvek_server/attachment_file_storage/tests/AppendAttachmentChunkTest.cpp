/*
 * Drives chunked uploads through the storage and its queue, and checks the answers, attachment
 * states, file bytes, room events and log lines they lead to. SetUp connects two collectors, one
 * for answers and one for state updates. A test sends its chunks, lets runUntil spin the event
 * loop until the awaited result shows, and then compares the collected lists. Table-driven tests
 * give each row its own attachment id, so rows do not meet in one file.
 */
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QFileInfo>
#include <QPointer>
#include <functional>

#include "AttachmentEngine.h"
#include "AttachmentStorageTestFixture.h"
#include "AttachmentUpdatedEngineEvent.h"
#include "LogCapture.h"
#include "MonotonicClock.h"
#include "impl/AppendAttachmentChunkRoutine.h"
#include "impl/AppendAttachmentChunkRoutineQueue.h"
#include "impl/AttachmentChecksumCalculator.h"
#include "impl/AttachmentFileStorageImpl.h"

namespace attachment_file_storage_test {
namespace {

using client_server_protocol::AppendAttachmentChunkError;
using client_server_protocol::AppendAttachmentChunkRequest;
using client_server_protocol::AppendAttachmentChunkResponse;

// SHA-1 of "abcdefghi", taken with sha1sum.
const QByteArray kChecksum = QByteArray::fromHex("c63b19f1e4c8b5f76b25c49b8b87f57d8e4872a1");

// Records answers and state updates in the order they are emitted, so a test can compare whole
// lists instead of single events.
class AppendAttachmentChunkTest : public AttachmentStorageTest {
 protected:
  void SetUp() override {
    AttachmentStorageTest::SetUp();
    QObject::connect(storage(), &AttachmentFileStorage::appendAttachmentChunkDone,
                     [this](const AppendAttachmentChunkResponse &response) {
                       m_responses.append(response);
                     });
    QObject::connect(m_engine.get(), &Engine::engineEvent, [this](const EngineEvent &event) {
      // Creations and deletions are left out, so adding or deleting an attachment in a test does
      // not by itself put an entry in m_states.
      if (event.type().value() == EngineEventType::AttachmentUpdatedEngineEvent) {
        const auto &updated = static_cast<const AttachmentUpdatedEngineEvent &>(event);
        m_states.append(updated.attachment().attachmentState().toInt());
      }
    });
  }

  void append(qint32 requestId, qint64 attachmentId, qint64 offset, const QByteArray &data) {
    storage()->appendAttachmentChunk(
        AppendAttachmentChunkRequest(requestId, attachmentId, offset, data));
  }

  // Runs the event loop, deferred deletions included, until the condition holds.
  static void runUntil(const std::function<bool()> &condition) {
    // After 60 seconds the loop gives up without failing the test, so callers must assert the
    // awaited result themselves.
    const QDeadlineTimer deadline(60000);
    while (!condition() && !deadline.hasExpired()) {
      // Outside a running event loop processEvents() does not deliver deferred deletions. The
      // queue moves on only when a finished routine is deleted, so without this call waiting
      // chunks would never get their turn.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
  }

  AttachmentState stateOf(qint64 attachmentId) {
    return m_engine->attachmentEngine()->attachmentByAttachmentId(attachmentId).attachmentState();
  }

  // The room id comes first in each text, so a prefix check such as "10 " tells which room was
  // addressed.
  QStringList sentTexts() const {
    QStringList texts;
    for (const FakeServer::Sent &sent : m_server->m_sent) {
      texts.append(QStringLiteral("%1 %2").arg(sent.roomId).arg(sent.text));
    }
    return texts;
  }

  // Tests that loop over cases must clear this list between rows, or counts and indexes would
  // include earlier answers.
  QList<AppendAttachmentChunkResponse> m_responses;
  QList<int> m_states;
};

TEST_F(AppendAttachmentChunkTest, answersCarryTheCodesOfTheWriteAndTheState) {
  struct Case {
    const char *name;
    bool exists;
    AttachmentState state;
    QByteArray before;
    qint64 offset;
    QByteArray chunk;
    AppendAttachmentChunkError expected;
    // "<missing>" is the text readFile is expected to give when there is no file.
    QByteArray after;
    // A download holds the file open read-only.
    bool isOpenForReading = false;
  };
  // The declared size is 9 in each row that has a record. Offset 4 on a 3-byte file would leave a
  // gap, and 3 + 8 = 11 bytes would pass the declared 9. The row being verified sends an empty
  // chunk at offset 9, which fits the size, so only the state can refuse it. Each refused row also
  // expects the bytes on disk to be unchanged.
  const Case cases[] = {
      {"written", true, AttachmentState::UploadFromClientToServerInProgress, "abc", 3, "de",
       AppendAttachmentChunkError::NoError, "abcde"},
      {"deleted attachment", false, AttachmentState::UploadFromClientToServerInProgress, "",
       0, "ab", AppendAttachmentChunkError::AttachmentNotFoundByAttachmentIdError, "<missing>"},
      {"not uploading", true, AttachmentState::Initial, "abc", 3, "de",
       AppendAttachmentChunkError::WrongAttachmentStateError, "abc"},
      {"being verified", true, AttachmentState::ChecksumVerificationOnServerSideInProgress,
       "abcdefghi", 9, "", AppendAttachmentChunkError::WrongAttachmentStateError, "abcdefghi"},
      {"offset beyond the file", true, AttachmentState::UploadFromClientToServerInProgress, "abc",
       4, "de", AppendAttachmentChunkError::WrongChunkOffsetError, "abc"},
      {"past the declared size", true, AttachmentState::UploadFromClientToServerInProgress,
       "abc", 3, "defghijk", AppendAttachmentChunkError::ChunkDataTooLongError, "abc"},
      {"file open for a download", true, AttachmentState::UploadFromClientToServerInProgress,
       "abc", 3, "de", AppendAttachmentChunkError::FileWriteError, "abc", true},
  };
  qint64 attachmentId = 1;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    ++attachmentId;
    if (c.exists) {
      addAttachment(attachmentId, 9, c.state);
    }
    // An empty "before" means no file at all, not a file of zero length.
    if (!c.before.isEmpty()) {
      ASSERT_TRUE(writeFile(storage()->attachmentFilePathName(attachmentId), c.before));
    }
    // This read leaves the file open in the storage, which is what makes the following append end
    // in FileWriteError.
    if (c.isOpenForReading) {
      storage()->readAttachmentChunk(
          client_server_protocol::AttachmentChunkRequest(1, attachmentId, 0, 3));
    }
    m_responses.clear();
    test_support::LogCapture log;
    append(int(attachmentId), attachmentId, c.offset, c.chunk);
    runUntil([this] { return !m_responses.isEmpty(); });
    ASSERT_EQ(m_responses.size(), 1);
    // The request id is set to the attachment id, so an answer is tied to its own row.
    EXPECT_EQ(m_responses.first(),
              AppendAttachmentChunkResponse(int(attachmentId), attachmentId, c.expected));
    EXPECT_EQ(readFile(storage()->attachmentFilePathName(attachmentId)), c.after);
  }
}

TEST_F(AppendAttachmentChunkTest, anUploadEndsInItsVerifiedState) {
  struct Case {
    const char *name;
    QByteArray declaredChecksum;
    AttachmentState finalState;
  };
  // The wrong checksum has the 20-byte length of a SHA-1 digest and so must fail by content. The
  // empty one shows that a record without a checksum ends as a mismatch and is not let through.
  const Case cases[] = {
      {"matching", kChecksum, AttachmentState::ReadyForDownloadFromServerToClient},
      {"wrong", QByteArray(20, '\0'), AttachmentState::ChecksumVerificationOnServerSideMismatch},
      {"empty", QByteArray(), AttachmentState::ChecksumVerificationOnServerSideMismatch},
  };
  qint64 attachmentId = 1;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    ++attachmentId;
    addAttachment(attachmentId, 9, AttachmentState::UploadFromClientToServerInProgress,
                  c.declaredChecksum);
    m_responses.clear();
    m_states.clear();
    m_server->m_sent.clear();
    // With the time held at 5000 the throttle entry cannot age. The report of 3 bytes creates it
    // and is sent, the report of 6 finds it and is held back, and the report of 9 equals the
    // declared size and is sent regardless.
    const FixedMonotonicClock clock(5000);
    test_support::LogCapture log;
    append(1, attachmentId, 0, "abc");
    append(2, attachmentId, 3, "def");
    append(3, attachmentId, 6, "ghi");
    runUntil([&] { return stateOf(attachmentId) == c.finalState; });

    ASSERT_EQ(m_responses.size(), 3);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(m_responses[i], AppendAttachmentChunkResponse(i + 1, attachmentId,
                                                              AppendAttachmentChunkError::NoError));
    }
    EXPECT_EQ(readFile(storage()->attachmentFilePathName(attachmentId)), QByteArray("abcdefghi"));
    // Exactly two updates are allowed: one when the last chunk completes the file and one when the
    // hashing has its result.
    EXPECT_EQ(m_states, (QList<int>{12, c.finalState.toInt()}));
    // The second chunk falls within the throttle; the complete file is always announced. (The
    // hashing of so small a file reports no progress of its own.)
    const QStringList sent = sentTexts();
    // This must be an assertion that stops the test, since the lines below index the first two
    // entries.
    ASSERT_GE(sent.size(), 2);
    EXPECT_TRUE(sent[0].startsWith(QStringLiteral("10 "))) << sent[0].toStdString();
    EXPECT_TRUE(sent[0].contains(QStringLiteral("m_numberOfBytesDone=3")))
        << sent[0].toStdString();
    EXPECT_TRUE(sent[1].contains(QStringLiteral("m_numberOfBytesDone=9")))
        << sent[1].toStdString();
    const QStringList critical = log.texts(QtCriticalMsg);
    // A mismatch logs one critical line naming the file and its path. The file itself stays on
    // disk, as the read above has shown.
    if (c.finalState == AttachmentState::ChecksumVerificationOnServerSideMismatch) {
      ASSERT_EQ(critical.size(), 1);
      EXPECT_EQ(critical.first(),
                QStringLiteral(
                    "\"ChecksumVerificationOnServerSideMismatch\" : \"file.bin\" : \"%1\"")
                    .arg(storage()->attachmentFilePathName(attachmentId)));
    } else {
      EXPECT_TRUE(critical.isEmpty()) << critical.join(QLatin1Char('\n')).toStdString();
    }
  }
}

TEST_F(AppendAttachmentChunkTest, aFailedHashingEndsInTheFailedState) {
  // The record claims a verification is running, but no file is written for it, so the hashing has
  // nothing to open. The calculator is started directly because a regular upload would have left a
  // file.
  addAttachment(2, 9, AttachmentState::ChecksumVerificationOnServerSideInProgress, kChecksum);
  test_support::LogCapture log;
  (new attachment_file_storage_impl::AttachmentChecksumCalculator(2, m_server.get()))->start();
  runUntil([&] { return !m_states.isEmpty(); });
  EXPECT_EQ(m_states, QList<int>{14});
  EXPECT_EQ(stateOf(2), AttachmentState::ChecksumVerificationOnServerSideFailed);
  EXPECT_EQ(log.texts(QtCriticalMsg).size(), 1);
}

TEST_F(AppendAttachmentChunkTest, aDeletedAttachmentEndsItsVerificationQuietly) {
  addAttachment(2, 9, AttachmentState::ChecksumVerificationOnServerSideInProgress, kChecksum);
  ASSERT_TRUE(writeFile(storage()->attachmentFilePathName(2), "abcdefghi"));
  test_support::LogCapture log;
  // The QPointer turns null when the calculator is deleted. That is the only sign of its end to
  // wait for here, as no state update is expected.
  QPointer<attachment_file_storage_impl::AttachmentChecksumCalculator> calculator =
      new attachment_file_storage_impl::AttachmentChecksumCalculator(2, m_server.get());
  calculator->start();
  // The deletion comes in the same turn as start(), before the event loop runs again, so the
  // calculator has to cope with a record that is gone when it finishes.
  m_engine->attachmentEngine()->deleteAttachmentByAttachmentId(2);
  runUntil([&] { return calculator.isNull(); });
  EXPECT_TRUE(calculator.isNull());
  EXPECT_TRUE(m_states.isEmpty());
  EXPECT_TRUE(log.texts(QtCriticalMsg).isEmpty());
}

// A kill between the answer to the last chunk and the end of the hashing leaves the record in
// verification and the file complete; a file lost under a kept record is cut short or missing.
TEST_F(AppendAttachmentChunkTest, aRestartFinishesWhatAStopLeftInVerification) {
  struct Case {
    const char *name;
    AttachmentState state;
    QByteArray file;
    AttachmentState afterStart;
    // Sent after the start to show the upload takes the rest; empty for none.
    QByteArray rest = QByteArray();
  };
  // The file length decides first: 9 of 9 bytes are hashed, even with a wrong last byte, while 3
  // of 9 or no file sends the record back to uploading. The last two rows are not in verification
  // and must stay as they are.
  const Case cases[] = {
      {"complete", AttachmentState::ChecksumVerificationOnServerSideInProgress, "abcdefghi",
       AttachmentState::ReadyForDownloadFromServerToClient},
      {"complete with other bytes", AttachmentState::ChecksumVerificationOnServerSideInProgress,
       "abcdefghX", AttachmentState::ChecksumVerificationOnServerSideMismatch},
      {"cut short", AttachmentState::ChecksumVerificationOnServerSideInProgress, "abc",
       AttachmentState::UploadFromClientToServerInProgress, "defghi"},
      {"file lost", AttachmentState::ChecksumVerificationOnServerSideInProgress, "",
       AttachmentState::UploadFromClientToServerInProgress},
      {"mid-upload", AttachmentState::UploadFromClientToServerInProgress, "abc",
       AttachmentState::UploadFromClientToServerInProgress, "defghi"},
      {"ready", AttachmentState::ReadyForDownloadFromServerToClient, "abcdefghi",
       AttachmentState::ReadyForDownloadFromServerToClient},
  };
  // All rows are set up before the single resume call, since that call handles every record left
  // in verification. Ids follow the table order, from 2 for the first row to 7 for the last, and
  // the log texts expected below contain them, so reordering rows means changing those texts.
  for (qint64 i = 0; i < qint64(std::size(cases)); ++i) {
    addAttachment(i + 2, 9, cases[i].state, kChecksum);
    if (!cases[i].file.isEmpty()) {
      ASSERT_TRUE(writeFile(storage()->attachmentFilePathName(i + 2), cases[i].file));
    }
  }
  // Ids are collected to prove that rows whose state should stay the same get no update at all,
  // which comparing the final states could not show.
  QList<qint64> updatedIds;
  QObject::connect(m_engine.get(), &Engine::engineEvent, [&](const EngineEvent &event) {
    if (event.type().value() == EngineEventType::AttachmentUpdatedEngineEvent) {
      updatedIds.append(
          static_cast<const AttachmentUpdatedEngineEvent &>(event).attachment().attachmentId());
    }
  });
  test_support::LogCapture log;
  storage()->resumeInterruptedChecksumVerifications();
  AttachmentEngine *attachments = m_engine->attachmentEngine();
  runUntil([&] {
    return attachments
        ->attachmentIdsByAttachmentState(AttachmentState::ChecksumVerificationOnServerSideInProgress)
        .isEmpty();
  });
  for (qint64 i = 0; i < qint64(std::size(cases)); ++i) {
    const Case &c = cases[i];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(stateOf(i + 2), c.afterStart);
    EXPECT_EQ(updatedIds.contains(i + 2), c.state != c.afterStart);
  }
  EXPECT_EQ(log.texts(QtInfoMsg),
            (QStringList{QStringLiteral("Checksum verification resumed for attachmentId: 2"),
                         QStringLiteral("Checksum verification resumed for attachmentId: 3")}));
  EXPECT_EQ(log.texts(QtWarningMsg),
            (QStringList{QStringLiteral("Attachment file incomplete after a stop, uploading "
                                        "again; attachmentId: 4; file size: 3; declared size: 9"),
                         QStringLiteral("Attachment file incomplete after a stop, uploading "
                                        "again; attachmentId: 5; file size: -1; declared size: 9")}));
  // The one critical line belongs to the row with other bytes, whose hashing ends in a mismatch.
  EXPECT_EQ(log.texts(QtCriticalMsg).size(), 1);

  for (qint64 i = 0; i < qint64(std::size(cases)); ++i) {
    const Case &c = cases[i];
    if (c.rest.isEmpty()) {
      continue;
    }
    SCOPED_TRACE(c.name);
    m_responses.clear();
    // Offset 3 follows the kept "abc", and 3 + 6 = 9 completes the file. Reaching the ready state
    // shows that old and new bytes together match the checksum.
    append(1, i + 2, 3, c.rest);
    runUntil([&] { return stateOf(i + 2) == AttachmentState::ReadyForDownloadFromServerToClient; });
    ASSERT_EQ(m_responses.size(), 1);
    EXPECT_EQ(m_responses.first().appendAttachmentChunkError(), AppendAttachmentChunkError::NoError);
    EXPECT_EQ(stateOf(i + 2), AttachmentState::ReadyForDownloadFromServerToClient);
  }
}

TEST_F(AppendAttachmentChunkTest, aLateChunkCannotRewriteTheCompletedFile) {
  addAttachment(2, 6, AttachmentState::UploadFromClientToServerInProgress);
  test_support::LogCapture log;
  append(1, 2, 0, "abc");
  append(2, 2, 3, "def");
  // By offset and size this chunk would fit, as 3 + 3 = 6 is within the declared size. It is
  // refused only because the second chunk has completed the file and moved the record out of
  // uploading.
  append(3, 2, 3, "xyz");
  runUntil([&] { return m_responses.size() == 3; });
  ASSERT_EQ(m_responses.size(), 3);
  EXPECT_EQ(m_responses[2].appendAttachmentChunkError(),
            AppendAttachmentChunkError::WrongAttachmentStateError);
  EXPECT_EQ(readFile(storage()->attachmentFilePathName(2)), QByteArray("abcdef"));
  // Waits for the hashing to end before the test does. Its outcome is not checked.
  runUntil([&] { return stateOf(2) != AttachmentState::ChecksumVerificationOnServerSideInProgress; });
}

// Two uploads are interleaved: requests 1 and 3 go to attachment 2, requests 2 and 4 to attachment
// 3. Requests 3 and 4 each wait behind the earlier chunk of their own attachment, yet the answers
// must follow the order of arrival. Lower and upper case data would reveal a chunk written to the
// wrong file.
TEST_F(AppendAttachmentChunkTest, chunksAreAnsweredInArrivalOrder) {
  addAttachment(2, 4);
  addAttachment(3, 4);
  test_support::LogCapture log;
  append(1, 2, 0, "ab");
  append(2, 3, 0, "AB");
  append(3, 2, 2, "cd");
  append(4, 3, 2, "CD");
  runUntil([&] { return m_responses.size() == 4; });
  ASSERT_EQ(m_responses.size(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(m_responses[i].requestId(), i + 1);
    EXPECT_EQ(m_responses[i].appendAttachmentChunkError(), AppendAttachmentChunkError::NoError);
  }
  EXPECT_EQ(readFile(storage()->attachmentFilePathName(2)), QByteArray("abcd"));
  EXPECT_EQ(readFile(storage()->attachmentFilePathName(3)), QByteArray("ABCD"));
  runUntil([&] {
    return stateOf(2) != AttachmentState::ChecksumVerificationOnServerSideInProgress &&
           stateOf(3) != AttachmentState::ChecksumVerificationOnServerSideInProgress;
  });
}

// A routine stays at the head of its attachment until its deferred deletion, so the chunks
// scheduled in the same turn wait behind it.
TEST_F(AppendAttachmentChunkTest, onlyTheChunkOverTheCapIsRefused) {
  using attachment_file_storage_impl::AppendAttachmentChunkRoutine;
  using attachment_file_storage_impl::AppendAttachmentChunkRoutineQueue;
  auto *impl = static_cast<attachment_file_storage_impl::AttachmentFileStorageImpl *>(storage());
  // Builds routines without scheduling them, so they can go into the test's own queue, whose byte
  // count is open to inspection.
  const auto routine = [impl](qint32 requestId, qint64 attachmentId, qint64 offset,
                              const QByteArray &data) {
    return new AppendAttachmentChunkRoutine(
        impl, AppendAttachmentChunkRequest(requestId, attachmentId, offset, data));
  };
  struct Case {
    const char *name;
    // Bytes already waiting when the chunk of the other attachment arrives.
    qint64 waiting;
    bool isRefused;
  };
  // The limit is inclusive: a waiting sum equal to the cap still admits another chunk, and one
  // byte more refuses it.
  const Case cases[] = {
      {"at the cap", AppendAttachmentChunkRoutineQueue::kMaxSummaryChunkDataSize, false},
      {"one byte over", AppendAttachmentChunkRoutineQueue::kMaxSummaryChunkDataSize + 1, true},
  };
  qint64 attachmentId = 1;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // The first chunk completes the file, so the waiting one is refused without being written.
    const qint64 waitingId = ++attachmentId;
    const qint64 otherId = ++attachmentId;
    addAttachment(waitingId, 1);
    addAttachment(otherId, 1);
    m_responses.clear();
    AppendAttachmentChunkRoutineQueue queue;
    test_support::LogCapture log;
    // With nothing ahead of it, this routine runs and answers inside the call, which completes the
    // 1-byte file.
    queue.scheduleExecution(routine(1, waitingId, 0, "a"));
    queue.scheduleExecution(routine(2, waitingId, 1, QByteArray(c.waiting, 'x')));
    // Only waiting data counts: the single byte of the routine at the head is not in the sum.
    EXPECT_EQ(queue.summaryChunkDataSize(), c.waiting);
    // This chunk has nothing ahead of it in its own attachment, so only the sum of waiting bytes
    // can refuse it. Its own byte is not added to that sum, or the row at the cap would fail too.
    AppendAttachmentChunkRoutine *other = routine(3, otherId, 0, "b");
    queue.scheduleExecution(other);
    // The event loop has not run yet, so both answers must have come from within
    // scheduleExecution.
    ASSERT_EQ(m_responses.size(), 2);
    if (c.isRefused) {
      EXPECT_EQ(m_responses[1], AppendAttachmentChunkResponse(
                                    3, otherId, AppendAttachmentChunkError::UnknownError));
      EXPECT_EQ(log.texts(QtCriticalMsg),
                QStringList{QStringLiteral(
                    "Max summaryChunkDataSize exceeded; "
                    "\"attachment_file_storage_impl::AppendAttachmentChunkRoutineQueue::"
                    "toString[m_hash={%1:2}, summaryChunkDataSize()=%2]\"")
                                .arg(waitingId)
                                .arg(c.waiting)});
      // The queue does not keep a refused routine, so the caller still owns it and has to delete
      // it. An accepted one must not be deleted here.
      ASSERT_TRUE(other->isFinished());
      delete other;
    } else {
      EXPECT_EQ(m_responses[1],
                AppendAttachmentChunkResponse(3, otherId, AppendAttachmentChunkError::NoError));
    }
    // The waiting chunk stays queued and is answered in its turn.
    runUntil([&] { return m_responses.size() == 3; });
    ASSERT_EQ(m_responses.size(), 3);
    EXPECT_EQ(m_responses[2], AppendAttachmentChunkResponse(
                                  2, waitingId, AppendAttachmentChunkError::WrongAttachmentStateError));
    EXPECT_EQ(readFile(storage()->attachmentFilePathName(waitingId)), QByteArray("a"));
    // Both 1-byte files are complete and being hashed, so both verifications are waited out before
    // the next row.
    runUntil([&] {
      return stateOf(waitingId) != AttachmentState::ChecksumVerificationOnServerSideInProgress &&
             stateOf(otherId) != AttachmentState::ChecksumVerificationOnServerSideInProgress;
    });
  }
}

}  // namespace
}  // namespace attachment_file_storage_test

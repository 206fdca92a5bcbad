// The answer to a room window of 1000 messages (an attachment on every tenth) with the cut that
// keeps it within one frame, against the same answer without the cut, in the same run. Both read
// the messages and attachments from the engine and serialise the answer; the cut adds sizing each
// message and attachment once more. cut_to_plain is the ratio of the two.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QTemporaryDir>

#include "AttachmentDao.h"
#include "AttachmentEngine.h"
#include "CreateStorageCache.h"
#include "EngineImpl.h"
#include "QuietMessages.h"
#include "RoomDao.h"
#include "StorageCache.h"
#include "StorageImpl.h"
#include "TextMessageDao.h"
#include "TextMessageEngine.h"
#include "UserDao.h"
#include "UserToRoomRelationDao.h"
#include "impl/FrameBoundedTextMessages.h"
#include "text_message/pagination/TextMessagesInRoomResponse.h"

namespace {

constexpr qint64 kRoomId = 1;
// Also the last argument of both window queries below, so the room and the request grow together.
constexpr qint64 kTextMessages = 1000;

// The user, the room and their relation go in before the messages and attachments, which refer to
// them by id.
void fillRoom(StorageCache *storage) {
  storage->userDao()->insertOrReplaceUser(User(1, QStringLiteral("user"), QStringLiteral("hash"),
                                               UserStatus::Active, false, UserProperties(), 1, 1));
  storage->roomDao()->insertOrReplaceRoom(
      Room(kRoomId, RoomType::Public, QStringLiteral("room"), RoomProperties(), 1, 1));
  storage->userToRoomRelationDao()->insertOrReplaceUserToRoomRelation(
      UserToRoomRelation(1, kRoomId, UserToRoomRelationProperties()));
  for (qint64 id = 1; id <= kTextMessages; ++id) {
    storage->textMessageDao()->insertTextMessage(
        TextMessage(id, 1, kRoomId, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                    QStringLiteral("A message of ordinary length, number %1").arg(id),
                    TextMessageProperties(), 1700000000000 + id, 1700000000000 + id));
    // Ids 10, 20 and so on up to 1000 get an attachment, 100 in all, each reusing its message's id
    // as its own.
    if (id % 10 == 0) {
      storage->attachmentDao()->insertAttachment(
          Attachment(id, id, kRoomId, AttachmentState::ReadyForDownloadFromServerToClient,
                     QStringLiteral("file.bin"), 1000, QByteArray(), AttachmentProperties(), 1, 1));
    }
  }
  // Delivers any events the inserts have queued, before the timed loop starts.
  QCoreApplication::processEvents();
}

// Both halves are serialised here, with a reply count of 0 for each message, so their answers
// differ only in the sets passed in.
qint64 answerBytes(const TextMessageSet &textMessages, const AttachmentSet &attachments) {
  QMap<qint64, qint32> replyCounts;
  for (const TextMessage &textMessage : textMessages) {
    replyCounts.insert(textMessage.textMessageId(), 0);
  }
  return client_server_protocol::TextMessagesInRoomResponse(7, kRoomId, 0, textMessages,
                                                            attachments, replyCounts)
      .toByteArray(false)
      .size();
}

void BM_RoomWindow_CutVsPlain(benchmark::State &state) {
  const QuietMessages quiet;
  // Declared before the engine, so the directory is removed only after the engine has been
  // destroyed.
  QTemporaryDir dir;
  StorageCache *storage = storage_cache_impl::createStorageCache(
      new storage_impl::StorageImpl(dir.filePath(QStringLiteral("bench.db"))), nullptr);
  engine_impl::EngineImpl engine(storage);
  fillRoom(storage);
  TextMessageEngine *messages = engine.textMessageEngine();
  AttachmentEngine *attachments = engine.attachmentEngine();
  double plainSeconds = 0;
  double cutSeconds = 0;
  qint64 bytes = 0;
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    {
      const TextMessageSet window =
          messages->discussionTextMessagesAfter(kRoomId, 0, 0, kTextMessages);
      // One attachment lookup per message, 1000 for a full window, though only a tenth of them
      // find anything. The cut half makes the same lookups.
      AttachmentSet windowAttachments;
      for (const TextMessage &textMessage : window) {
        windowAttachments.insert(attachments->attachmentsByTextMessageId(textMessage.textMessageId()));
      }
      bytes += answerBytes(window, windowAttachments);
    }
    // Read after the block has closed, so freeing the window and its attachments counts as part of
    // the answer's cost. The cut half is timed the same way.
    plainSeconds += double(timer.nsecsElapsed()) / 1e9;
    timer.restart();
    {
      const TextMessageSet window =
          messages->discussionTextMessagesAfter(kRoomId, 0, 0, kTextMessages);
      network_message_processor_impl::FrameBoundedTextMessages kept;
      for (const TextMessage &textMessage : window) {
        // The loop does not stop early, so each message of the window is offered and its
        // attachments are read. The two halves stay comparable only while the kept messages are
        // the whole window.
        kept.add(textMessage, attachments->attachmentsByTextMessageId(textMessage.textMessageId()));
      }
      bytes += answerBytes(kept.textMessages(), kept.attachments());
    }
    cutSeconds += double(timer.nsecsElapsed()) / 1e9;
  }
  // The summed sizes are used here so that the compiler cannot drop the serialising as dead work.
  benchmark::DoNotOptimize(bytes);
  const double iterations = double(state.iterations());
  state.counters["plain_s"] = plainSeconds / iterations;
  state.counters["cut_s"] = cutSeconds / iterations;
  // A ratio of the sums, not a mean of per-iteration ratios: 0.50 s plain and 0.60 s cut over 50
  // iterations give 0.010, 0.012 and 1.2.
  state.counters["cut_to_plain"] = cutSeconds / plainSeconds;
}
// The time the library reports per iteration spans both halves; only the counters tell them apart.
BENCHMARK(BM_RoomWindow_CutVsPlain)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

// Appending an upload of 1 MiB chunks through the attachment file storage against writing the
// same bytes to a file in one run. "append_to_plain" is what the queue, the per-chunk lookup of
// the attachment, the checks and the flush of every chunk add.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>

#include "Attachment.h"
#include "AttachmentDao.h"
#include "AttachmentFileStorage.h"
#include "AttachmentFileStorageServer.h"
#include "CreateStorageCache.h"
#include "EngineImpl.h"
#include "QuietMessages.h"
#include "Room.h"
#include "RoomDao.h"
#include "StorageCache.h"
#include "StorageImpl.h"
#include "TextMessage.h"
#include "TextMessageDao.h"
#include "User.h"
#include "UserDao.h"

namespace {

// With 128 chunks of 1 MiB, one run moves 128 MiB. The MiB counters below rely on the chunk being
// exactly 1 MiB.
constexpr qint64 kChunkSize = 1048576;
constexpr qint64 kChunks = 128;

// The least server that the file storage can run against: it supplies a directory and an engine,
// and drops messages meant for room members, so sending is not part of the timing. It does not own
// the engine.
class BenchServer : public QObject, public AttachmentFileStorageServer {
  Q_OBJECT
  Q_INTERFACES(AttachmentFileStorageServer)

 public:
  BenchServer(const QString &attachmentsDirectory, Engine *engine)
      : m_attachmentsDirectory(attachmentsDirectory), m_engine(engine) {}
  QString attachmentsDirectory() const override { return m_attachmentsDirectory; }
  Engine *engine() const override { return m_engine; }
  void sendToRoomMembers(qint64, const client_server_protocol::NetworkMessage &) override {}

 private:
  const QString m_attachmentsDirectory;
  Engine *const m_engine;
};

// Fill letters repeat after 26 chunks: chunk 0 and chunk 26 are both all "a". Both timed loops
// build their chunks here, so this cost falls on both sides alike.
QByteArray chunkOf(qint64 i) { return QByteArray(kChunkSize, char('a' + i % 26)); }

double appendThroughStorage() {
  // Declared first and so destroyed last, after the engine and the server that use paths inside
  // it.
  QTemporaryDir dir;
  auto *sqliteStorage = new storage_impl::StorageImpl(dir.filePath(QStringLiteral("bench.db")));
  StorageCache *cache = storage_cache_impl::createStorageCache(sqliteStorage, nullptr);
  engine_impl::EngineImpl engine(cache);
  // The upload's user, room and message are stored before the attachment that belongs to them, all
  // with id 1.
  cache->userDao()->insertOrReplaceUser(User(1, QStringLiteral("user"), QString(),
                                             UserStatus::Active, false, UserProperties(), 1, 1));
  cache->roomDao()->insertOrReplaceRoom(
      Room(1, RoomType::Public, QStringLiteral("room"), RoomProperties(), 1, 1));
  cache->textMessageDao()->insertTextMessage(
      TextMessage(1, 1, 1, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                  QStringLiteral("file"), TextMessageProperties(), 1, 1));
  // One byte more than is sent, so the upload never completes and nothing is hashed.
  cache->attachmentDao()->insertAttachment(
      Attachment(1, 1, 1, AttachmentState::UploadFromClientToServerInProgress,
                 QStringLiteral("file"), kChunkSize * kChunks + 1, QByteArray(),
                 AttachmentProperties(), 1, 1));
  BenchServer server(dir.filePath(QStringLiteral("attachments")), &engine);
  AttachmentFileStorage *storage = createAttachmentFileStorage(&server);
  qint64 answered = 0;
  QObject::connect(storage, &AttachmentFileStorage::appendAttachmentChunkDone,
                   [&](const client_server_protocol::AppendAttachmentChunkResponse &response) {
                     // Refused chunks are not counted, so a failed append shows up in the check
                     // after the loop.
                     if (response.appendAttachmentChunkError() ==
                         client_server_protocol::AppendAttachmentChunkError::NoError) {
                       ++answered;
                     }
                   });
  // Started after the database and its rows are set up, so only the appends are timed.
  QElapsedTimer timer;
  timer.start();
  for (qint64 i = 0; i < kChunks; ++i) {
    // Offsets follow on without gaps: chunk 2 starts at byte 2097152.
    storage->appendAttachmentChunk(
        client_server_protocol::AppendAttachmentChunkRequest(int(i), 1, i * kChunkSize, chunkOf(i)));
  }
  const double seconds = double(timer.nsecsElapsed()) / 1e9;
  // Nothing here waits for late answers, so all 128 must have arrived when the loop ends. If not,
  // the measured time would not cover the whole upload, and the run is aborted.
  if (answered != kChunks) {
    qFatal("Expected every chunk to be written");
  }
  return seconds;
}

double writePlainFile() {
  QTemporaryDir dir;
  QFile file(dir.filePath(QStringLiteral("plain")));
  if (!file.open(QIODevice::WriteOnly)) {
    qFatal("Cannot open the plain file");
  }
  QElapsedTimer timer;
  timer.start();
  for (qint64 i = 0; i < kChunks; ++i) {
    file.write(chunkOf(i));
  }
  // Hands QFile's own buffer to the system before the clock is read. It does not force the data
  // onto the disk.
  file.flush();
  return double(timer.nsecsElapsed()) / 1e9;
}

void BM_AppendChunks_StorageVsPlainFile(benchmark::State &state) {
  const QuietMessages quiet;
  double appendSeconds = 0;
  double plainSeconds = 0;
  // Both variants run in each iteration, so a change in the machine's speed during the run touches
  // both. The benchmark's own time also includes their set-up; the counters use only the seconds
  // the functions return.
  for (auto _ : state) {
    appendSeconds += appendThroughStorage();
    plainSeconds += writePlainFile();
  }
  const double iterations = double(state.iterations());
  // One chunk is one MiB, so chunks times iterations is the MiB written: 128 * 5 = 640.
  const double mebibytes = double(kChunks) * iterations;
  state.counters["append_s"] = appendSeconds / iterations;
  state.counters["plain_s"] = plainSeconds / iterations;
  // A ratio of the two sums, so it needs no division by the iterations: 3 s against 1.5 s gives 2.
  state.counters["append_to_plain"] = appendSeconds / plainSeconds;
  state.counters["append_MiB_per_s"] = mebibytes / appendSeconds;
  state.counters["plain_MiB_per_s"] = mebibytes / plainSeconds;
}
BENCHMARK(BM_AppendChunks_StorageVsPlainFile)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

#include "attachments_bench.moc"

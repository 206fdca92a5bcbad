/*
 * Drives attachment uploads, downloads, thumbnails, checksum progress and text message sync from
 * logged-in test clients through a running server, and compares the answers with the stored rows
 * and the files on disk. The server emits incoming messages as a signal, which the fixture
 * connects to a NetworkMessageProcessor. Answers, events and broadcasts for a client land in one
 * list, so tests pick a response by its class and request id and wait for it by polling. Steps
 * that build on an earlier result must first wait for its answer; sending alone proves nothing
 * about the server's state.
 */
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSemaphore>
#include <QThreadPool>

#include "AttachmentFileStorage.h"
#include "MessageHandlerTestFixture.h"
#include "NetworkMessageProcessor.h"
#include "ServerErrorEvent.h"
#include "StorageImpl.h"
#include "attachment/create/CreateAttachmentRequest.h"
#include "attachment/create/CreateAttachmentResponse.h"
#include "attachment/download/AttachmentChunkRequest.h"
#include "attachment/download/AttachmentChunkResponse.h"
#include "attachment/thumbnail/AttachmentThumbnailRequest.h"
#include "attachment/thumbnail/AttachmentThumbnailResponse.h"
#include "attachment/thumbnail/SetAttachmentThumbnailRequest.h"
#include "attachment/thumbnail/SetAttachmentThumbnailResponse.h"
#include "attachment/update/SetAttachmentFileChecksumRequest.h"
#include "attachment/update/SetAttachmentFileChecksumResponse.h"
#include "attachment/update/UpdateAttachmentStateRequest.h"
#include "attachment/update/UpdateAttachmentStateResponse.h"
#include "attachment/upload/AttachmentChecksumCalculationProgressBroadcast.h"
#include "attachment/upload/AppendAttachmentChunkRequest.h"
#include "attachment/upload/AppendAttachmentChunkResponse.h"
#include "text_message/sync/TextMessagePagesRequest.h"
#include "text_message/sync/TextMessagePagesResponse.h"
#include "text_message/sync/TextMessageSummaryChecksumsRequest.h"
#include "text_message/sync/TextMessageSummaryChecksumsResponse.h"

namespace message_handler_test {
namespace {

using namespace client_server_protocol;
using test_support::NativeTestClient;
using test_support::waitUntil;

// Native clients logged in to a server whose messages go through the message processor.
class MessageHandlersEndToEndTest : public MessageHandlerTest {
 public:
  void SetUp() override {
    MessageHandlerTest::SetUp();
    // The base SetUp must have run, since it provides m_server. The server is also passed as the
    // parent, which is why this class has no matching delete.
    m_processor = new NetworkMessageProcessor(m_server.get(), m_server.get());
    // Connected before a test logs a client in, because without this link no message of a client
    // would reach the processor.
    QObject::connect(m_server.get(), &MorvekServer::networkMessage, m_processor,
                     &NetworkMessageProcessor::onNetworkMessage);
  }

  // The client's response of that class to the request id, once it has come; null if it does
  // not.
  template <typename T>
  std::shared_ptr<T> responseTo(NativeTestClient *client, qint32 requestId) {
    // Stays null when the wait runs out, as the result of waitUntil is not looked at; callers
    // therefore assert on the pointer before they use it.
    std::shared_ptr<T> found;
    waitUntil([&] {
      for (const QSharedPointer<NetworkMessage> &message : client->receivedMessages()) {
        // Class and id must both match. A response of another class with the same id is passed
        // over, so a wrong answer type shows up as a null result after the wait.
        if (const auto *response = dynamic_cast<const T *>(message.data());
            response != nullptr && response->requestId() == requestId) {
          // A copy is handed out, so the result does not depend on how long the client keeps its
          // list of messages. With two matching responses the first to arrive is taken.
          found = std::make_shared<T>(*response);
          return true;
        }
      }
      return false;
    });
    return found;
  }

  // The request ids of the client's responses, in arrival order.
  static QList<qint32> responseOrder(NativeTestClient *client) {
    // Takes what has arrived so far without waiting, so call it only after the responses of
    // interest were awaited. Broadcasts and events are left out by the cast to Response.
    QList<qint32> ids;
    for (const QSharedPointer<NetworkMessage> &message : client->receivedMessages()) {
      if (const auto *response = dynamic_cast<const Response *>(message.data())) {
        ids.append(response->requestId());
      }
    }
    return ids;
  }

  // The byte counts of the checksum progress broadcasts that the client received, in order.
  static QList<qint64> progressOf(NativeTestClient *client) {
    // This does not wait either: an empty list can also mean that a broadcast is still on its way.
    // A check that nothing came needs some later message to that client as a marker.
    QList<qint64> done;
    for (const QSharedPointer<NetworkMessage> &message : client->receivedMessages()) {
      const auto *progress =
          dynamic_cast<const AttachmentChecksumCalculationProgressBroadcast *>(message.data());
      if (progress != nullptr) {
        done.append(progress->numberOfBytesDone());
      }
    }
    return done;
  }

  NetworkMessageProcessor *m_processor = nullptr;
};

// Follows one attachment through its whole life: create, set the checksum, append two chunks,
// reach the downloadable state, read back. Last come two requests that the final state must
// refuse.
TEST_F(MessageHandlersEndToEndTest, uploadCreatesChecksumsAndStoresTheFileByteForByte) {
  addMessage(100, kSharedRoom);
  NativeTestClient client;
  ASSERT_NE(logIn(&client, kAlice), nullptr);
  QByteArray data;
  // The pattern repeats every 251 bytes, which does not divide the chunk size, so misplaced chunks
  // would be noticed: byte 0 is 0, while byte 150000, the first of the second chunk, is 150000 * 7
  // % 251 = 67.
  for (int i = 0; i < 300000; ++i) {
    data.append(static_cast<char>(i * 7 % 251));
  }

  client.send(CreateAttachmentRequest(11, kSharedRoom, 100, QStringLiteral("data.bin"),
                                      data.size()));
  const auto created = responseTo<CreateAttachmentResponse>(&client, 11);
  ASSERT_NE(created, nullptr);
  ASSERT_FALSE(created->attachment().isNull());
  const qint64 attachmentId = created->attachment().attachmentId();

  // The SHA-1 covers the whole file, not a chunk, and is set before the first byte is sent.
  client.send(SetAttachmentFileChecksumRequest(
      12, attachmentId, QCryptographicHash::hash(data, QCryptographicHash::Sha1)));
  const auto checksum = responseTo<SetAttachmentFileChecksumResponse>(&client, 12);
  ASSERT_NE(checksum, nullptr);
  EXPECT_FALSE(checksum->error().isError());

  // For 300000 bytes this is 150000, so the chunks start at 0 and 150000; the second offset equals
  // the number of bytes sent before it.
  const qsizetype half = data.size() / 2;
  // Both chunks go out before either answer is awaited, so the server has to take them in the
  // order in which this connection sent them.
  client.send(AppendAttachmentChunkRequest(13, attachmentId, 0, data.first(half)));
  client.send(AppendAttachmentChunkRequest(14, attachmentId, half, data.sliced(half)));
  for (const qint32 requestId : {13, 14}) {
    const auto appended = responseTo<AppendAttachmentChunkResponse>(&client, requestId);
    ASSERT_NE(appended, nullptr);
    EXPECT_EQ(appended->attachmentId(), attachmentId);
    EXPECT_EQ(appended->appendAttachmentChunkError(), AppendAttachmentChunkError::NoError);
  }
  // The state is polled on its own, since an answer without an error to the last chunk does not
  // tell that the attachment has already become downloadable.
  ASSERT_TRUE(waitUntil([&] {
    return storedAttachment(attachmentId).attachmentState() ==
           AttachmentState::ReadyForDownloadFromServerToClient;
  }));
  // Read straight from the server's storage path, so that the stored bytes are checked
  // independently of the download request that follows.
  QFile file(createAttachmentFileStorage(m_server.get())->attachmentFilePathName(attachmentId));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), data);

  // Ten bytes from offset 1000, across a wrap of the pattern: they begin 223, 230, 237, 244, 0, 7.
  // An offset that is off by one would give other bytes.
  client.send(AttachmentChunkRequest(15, attachmentId, 1000, 10));
  const auto chunk = responseTo<AttachmentChunkResponse>(&client, 15);
  ASSERT_NE(chunk, nullptr);
  EXPECT_EQ(chunk->data(), data.sliced(1000, 10));

  // A finished attachment cannot go back to Initial; the answer is a normal response that carries
  // the error.
  client.send(UpdateAttachmentStateRequest(16, attachmentId, AttachmentState::Initial));
  const auto update = responseTo<UpdateAttachmentStateResponse>(&client, 16);
  ASSERT_NE(update, nullptr);
  EXPECT_EQ(update->error().errorText(), QStringLiteral("AttachmentState is in it's final state."));

  // The offset is exactly the end of the file, so it gives no ground for a refusal and the state
  // is what the error must name.
  client.send(AppendAttachmentChunkRequest(17, attachmentId, data.size(), "more"));
  const auto late = responseTo<AppendAttachmentChunkResponse>(&client, 17);
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(late->appendAttachmentChunkError(),
            AppendAttachmentChunkError::WrongAttachmentStateError);
}

// Alice and Bob upload at once, each into an attachment of their own message, and both chose
// the same request ids; each gets the answers for its own attachment.
TEST_F(MessageHandlersEndToEndTest, twoClientsUploadingWithTheSameRequestIdsGetTheirOwnAnswers) {
  addMessage(100, kSharedRoom);
  addMessage(101, kSharedRoom, 1000, 0, QStringLiteral("text"), kBob);
  // The rows are put in place already in the upload state, so no create request is needed. The 6
  // matches the two chunks of three bytes that each client sends.
  addAttachment(200, 100, kSharedRoom, AttachmentState::UploadFromClientToServerInProgress, 1000,
                6);
  addAttachment(201, 101, kSharedRoom, AttachmentState::UploadFromClientToServerInProgress, 1000,
                6);
  NativeTestClient alice;
  NativeTestClient bob;
  ASSERT_NE(logIn(&alice, kAlice), nullptr);
  ASSERT_NE(logIn(&bob, kBob), nullptr);
  // The sends are interleaved, so request id 8, and then 9, is in use on two connections at once.
  // A server that matched answers by request id alone could mix them up.
  alice.send(AppendAttachmentChunkRequest(8, 200, 0, "abc"));
  bob.send(AppendAttachmentChunkRequest(8, 201, 0, "uvw"));
  alice.send(AppendAttachmentChunkRequest(9, 200, 3, "def"));
  bob.send(AppendAttachmentChunkRequest(9, 201, 3, "xyz"));
  for (const qint32 requestId : {8, 9}) {
    SCOPED_TRACE(requestId);
    // Each client's own list is searched, and the attachment id in the answer tells whose upload
    // it belongs to.
    const auto toAlice = responseTo<AppendAttachmentChunkResponse>(&alice, requestId);
    const auto toBob = responseTo<AppendAttachmentChunkResponse>(&bob, requestId);
    ASSERT_NE(toAlice, nullptr);
    ASSERT_NE(toBob, nullptr);
    EXPECT_EQ(toAlice->attachmentId(), 200);
    EXPECT_EQ(toBob->attachmentId(), 201);
    EXPECT_EQ(toAlice->appendAttachmentChunkError(), AppendAttachmentChunkError::NoError);
    EXPECT_EQ(toBob->appendAttachmentChunkError(), AppendAttachmentChunkError::NoError);
  }
  // The files are read as soon as both answers are in, without waiting for a state. The test thus
  // relies on a chunk being in its file before it is answered. The letters differ per client, so a
  // mix such as "abcxyz" would be seen.
  AttachmentFileStorage *storage = createAttachmentFileStorage(m_server.get());
  for (const auto &[attachmentId, bytes] :
       {std::pair{200, QByteArrayLiteral("abcdef")}, std::pair{201, QByteArrayLiteral("uvwxyz")}}) {
    QFile file(storage->attachmentFilePathName(attachmentId));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
  }
}

// Bob, a member of the room, tries each upload request on the attachment of Alice's message
// halfway through her upload: each is refused, and neither the files nor the stored row move.
// Alice then finishes her upload with the same five kinds of request.
TEST_F(MessageHandlersEndToEndTest, onlyTheAuthorWritesIntoTheAttachmentOfHisMessage) {
  addMessage(100, kSharedRoom);
  NativeTestClient alice;
  NativeTestClient bob;
  ASSERT_NE(logIn(&alice, kAlice), nullptr);
  ASSERT_NE(logIn(&bob, kBob), nullptr);
  const QByteArray data = QByteArrayLiteral("the bytes that Alice uploads");
  // The text has 28 bytes, so half is 14: Alice first uploads "the bytes that" and keeps " Alice
  // uploads" for the end.
  const qsizetype half = data.size() / 2;

  alice.send(CreateAttachmentRequest(11, kSharedRoom, 100, QStringLiteral("a.bin"), data.size()));
  const auto created = responseTo<CreateAttachmentResponse>(&alice, 11);
  ASSERT_NE(created, nullptr);
  ASSERT_FALSE(created->attachment().isNull());
  const qint64 attachmentId = created->attachment().attachmentId();
  alice.send(SetAttachmentFileChecksumRequest(
      12, attachmentId, QCryptographicHash::hash(data, QCryptographicHash::Sha1)));
  ASSERT_NE(responseTo<SetAttachmentFileChecksumResponse>(&alice, 12), nullptr);
  alice.send(AppendAttachmentChunkRequest(13, attachmentId, 0, data.first(half)));
  ASSERT_NE(responseTo<AppendAttachmentChunkResponse>(&alice, 13), nullptr);

  // Every file under the attachments directory with its content.
  const auto files = [this] {
    // Keyed by path, so that comparing two such maps finds added, removed and changed files alike.
    // A file that cannot be opened is entered as "?" rather than left out.
    QMap<QString, QByteArray> contents;
    QDirIterator it(m_directory.filePath(QStringLiteral("attachments")), QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      QFile file(it.next());
      contents.insert(file.fileName(),
                      file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArrayLiteral("?"));
    }
    return contents;
  };
  // The snapshot is taken only after the answer to chunk 13, when Alice has nothing under way;
  // otherwise her own upload could change it during Bob's attempts.
  const QMap<QString, QByteArray> filesBefore = files();
  const Attachment rowBefore =
      m_sqliteStorage->attachmentDao()->selectAttachmentByAttachmentId(attachmentId);
  // These make sure that there is something to protect: one file with 14 bytes and an upload still
  // open. Without them the later comparisons could pass on an empty directory.
  ASSERT_EQ(filesBefore.size(), 1);
  ASSERT_EQ(filesBefore.first(), data.first(half));
  ASSERT_EQ(rowBefore.attachmentState(), AttachmentState::UploadFromClientToServerInProgress);

  const QString refusal =
      QStringLiteral("Permission denied: The requester user is not the owner of this attachment.");
  // Apart from the sender, the attempts are made plausible: the append starts at the right offset
  // and its 11 bytes fit into the remaining 14, and the checksum has the 20 bytes of a SHA-1. The
  // progress value 66 differs from Alice's 50, so a leak could be told apart.
  const struct {
    const char *name;
    QSharedPointer<NetworkMessage> message;
  } attempts[] = {
      {"append", QSharedPointer<NetworkMessage>(new AppendAttachmentChunkRequest(
                     21, attachmentId, half, QByteArrayLiteral("Bob's bytes")))},
      {"checksum", QSharedPointer<NetworkMessage>(new SetAttachmentFileChecksumRequest(
                       22, attachmentId, QByteArray(20, 'b')))},
      {"state", QSharedPointer<NetworkMessage>(new UpdateAttachmentStateRequest(
                    23, attachmentId, AttachmentState::ReadyForDownloadFromServerToClient))},
      {"thumbnail", QSharedPointer<NetworkMessage>(new SetAttachmentThumbnailRequest(
                        24, attachmentId, QByteArrayLiteral("Bob's picture")))},
      {"progress", QSharedPointer<NetworkMessage>(
                       new AttachmentChecksumCalculationProgressBroadcast(attachmentId, 66))},
  };
  for (const auto &attempt : attempts) {
    SCOPED_TRACE(attempt.name);
    // Counted before the send, so that the search below starts after older messages. A
    // ServerErrorEvent is matched without a request id, and without this mark the event of an
    // earlier attempt would be taken for the new one.
    const qsizetype seen = bob.receivedMessages().size();
    bob.send(*attempt.message);
    // The refusal is the request's error response where it has one, else a ServerErrorEvent;
    // room events of Alice's upload may come in between.
    QString answer;
    ASSERT_TRUE(waitUntil([&] {
      const auto received = bob.receivedMessages();
      for (qsizetype i = seen; i < received.size(); ++i) {
        if (const auto *event = dynamic_cast<const ServerErrorEvent *>(received.at(i).data())) {
          answer = event->explanation();
          return true;
        }
        const auto *response = dynamic_cast<const Response *>(received.at(i).data());
        // The isRequest() test must stay ahead of the cast: the progress broadcast is not a
        // Request, and the short circuit keeps static_cast away from it.
        if (response != nullptr && attempt.message->isRequest() &&
            response->requestId() == static_cast<const Request &>(*attempt.message).requestId()) {
          answer = response->error().errorText();
          return true;
        }
      }
      return false;
    }));
    EXPECT_EQ(answer.toStdString(), refusal.toStdString());
    // Checked after each attempt, so the trace name tells which request changed a file.
    EXPECT_TRUE(files() == filesBefore) << files().keys().join(u' ').toStdString();
    EXPECT_EQ(m_sqliteStorage->attachmentDao()
                  ->selectAttachmentByAttachmentId(attachmentId)
                  .toString()
                  .toStdString(),
              rowBefore.toString().toStdString());
    EXPECT_EQ(storedAttachment(attachmentId).toString().toStdString(),
              rowBefore.toString().toStdString());
  }

  const QByteArray thumbnail = QByteArrayLiteral("Alice's picture");
  // Alice's upload goes on where it stopped. The append must come last, because it completes the
  // file, and in the final state the update of request 32 would be refused.
  alice.send(AttachmentChecksumCalculationProgressBroadcast(attachmentId, 50));
  alice.send(SetAttachmentThumbnailRequest(31, attachmentId, thumbnail));
  // This sets the state that the attachment already has, which is accepted without an error.
  alice.send(UpdateAttachmentStateRequest(32, attachmentId,
                                          AttachmentState::UploadFromClientToServerInProgress));
  // The offset is still half: Bob's refused bytes must not have moved the place where the next
  // chunk is expected.
  alice.send(AppendAttachmentChunkRequest(33, attachmentId, half, data.sliced(half)));
  const auto thumbnailSet = responseTo<SetAttachmentThumbnailResponse>(&alice, 31);
  const auto stateSet = responseTo<UpdateAttachmentStateResponse>(&alice, 32);
  const auto appended = responseTo<AppendAttachmentChunkResponse>(&alice, 33);
  ASSERT_NE(thumbnailSet, nullptr);
  ASSERT_NE(stateSet, nullptr);
  ASSERT_NE(appended, nullptr);
  EXPECT_FALSE(thumbnailSet->error().isError());
  EXPECT_FALSE(stateSet->error().isError());
  EXPECT_EQ(appended->appendAttachmentChunkError(), AppendAttachmentChunkError::NoError);
  ASSERT_TRUE(waitUntil([&] { return !progressOf(&bob).isEmpty(); }));
  // Bob's own progress reached nobody, Alice included.
  EXPECT_EQ(progressOf(&alice), QList<qint64>{50});
  // Comparing the whole list shows that 50 came exactly once and that 66 did not come at all.
  EXPECT_EQ(progressOf(&bob), QList<qint64>{50});
  ASSERT_TRUE(waitUntil([&] {
    return storedAttachment(attachmentId).attachmentState() ==
           AttachmentState::ReadyForDownloadFromServerToClient;
  }));
  EXPECT_TRUE(storedAttachment(attachmentId).properties().hasThumbnail());

  // Bob may read what Alice wrote, and gets exactly that.
  bob.send(AttachmentChunkRequest(41, attachmentId, 0, data.size()));
  bob.send(AttachmentThumbnailRequest(42, attachmentId));
  const auto chunk = responseTo<AttachmentChunkResponse>(&bob, 41);
  const auto picture = responseTo<AttachmentThumbnailResponse>(&bob, 42);
  ASSERT_NE(chunk, nullptr);
  ASSERT_NE(picture, nullptr);
  // The 28 bytes are both of Alice's halves, with nothing of Bob's in between.
  EXPECT_EQ(chunk->data(), data);
  EXPECT_EQ(picture->thumbnailImageData(), thumbnail);
}

// The uploader's checksum progress goes to every member of the attachment's room, the sender
// included, and to nobody else.
TEST_F(MessageHandlersEndToEndTest, checksumProgressIsRelayedToTheRoomMembers) {
  addMessage(100, kSharedRoom);
  addAttachment(200, 100, kSharedRoom);
  NativeTestClient alice;
  NativeTestClient bob;
  NativeTestClient carol;
  ASSERT_NE(logIn(&alice, kAlice), nullptr);
  ASSERT_NE(logIn(&bob, kBob), nullptr);
  ASSERT_NE(logIn(&carol, kCarol), nullptr);
  // No attachment 999 was added. It is sent ahead of the valid one on the same connection, so once
  // 50 has arrived, a missing 10 means that it was dropped, not that it is late.
  alice.send(AttachmentChecksumCalculationProgressBroadcast(999, 10));
  alice.send(AttachmentChecksumCalculationProgressBroadcast(200, 50));
  ASSERT_TRUE(waitUntil([&] { return !progressOf(&alice).isEmpty() && !progressOf(&bob).isEmpty(); }));
  EXPECT_EQ(progressOf(&alice), QList<qint64>{50});
  EXPECT_EQ(progressOf(&bob), QList<qint64>{50});
  // Carol's client had the same time to receive it.
  carol.send(TextMessageSummaryChecksumsRequest(31, 10));
  // The request goes out only after Alice and Bob have their broadcasts, so its answer marks a
  // point by which a broadcast to Carol should have arrived as well.
  ASSERT_NE(responseTo<TextMessageSummaryChecksumsResponse>(&carol, 31), nullptr);
  EXPECT_TRUE(progressOf(&carol).isEmpty());
}

// The page task waits for a pool thread; the short request sent after it is answered first.
TEST_F(MessageHandlersEndToEndTest, aLongPageRequestDoesNotHoldUpAShortOneSentAfterIt) {
  for (qint64 id = 1; id <= 5000; ++id) {
    addMessage(id, kSharedRoom, 1000 + id);
  }
  NativeTestClient client;
  ASSERT_NE(logIn(&client, kAlice), nullptr);
  QThreadPool *pool = QThreadPool::globalInstance();
  // The global pool is shared by the whole process, so its limit is kept here and put back below,
  // before the first assertion that could leave the test early.
  const int maxThreadCount = pool->maxThreadCount();
  pool->setMaxThreadCount(1);
  QSemaphore gate;
  // With a single thread this task occupies the pool until the gate is released, and whatever is
  // queued on the global pool meanwhile has to wait.
  pool->start([&gate] { gate.acquire(); });

  client.send(TextMessagePagesRequest(21, kSharedRoom, 1));
  client.send(TextMessageSummaryChecksumsRequest(22, 10));
  const auto checksums = responseTo<TextMessageSummaryChecksumsResponse>(&client, 22);
  // Must not be an ASSERT: returning here would skip the release, leaving the pool's thread
  // blocked on a semaphore that is destroyed with this function.
  EXPECT_NE(checksums, nullptr);
  gate.release();
  const auto pages = responseTo<TextMessagePagesResponse>(&client, 21);
  // The gate task refers to the local semaphore, so the pool has to be idle before the function
  // ends.
  pool->waitForDone();
  pool->setMaxThreadCount(maxThreadCount);
  ASSERT_NE(pages, nullptr);
  // With 1 as the last argument of the request, 5000 messages make 5000 pages.
  EXPECT_EQ(pages->textMessagePages().size(), 5000);
  // Cuts off the login's response and other earlier ones. Had 21 come first, the rest would start
  // at 22 and hold only {22}, so the comparison would fail.
  EXPECT_EQ(responseOrder(&client).mid(responseOrder(&client).indexOf(22)),
            (QList<qint32>{22, 21}));
}

}  // namespace
}  // namespace message_handler_test

/*
 * Sends attachment requests to their handlers and checks both the answer and what the server has
 * stored afterwards. The fixture adds one message to the shared room, and the tests hang their
 * attachments on it or on further messages with nearby ids. A request travels through respond to
 * its handler, the response is cast with as, and storedAttachment or storedMessage then reads the
 * state back. Attachments are often seeded with the time 1000, so a change shows as kNow and an
 * untouched record keeps its old time. Refusals reach the client in several ways: as an error
 * text, as an error enum, or only as a critical line in the log.
 */
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "AttachmentFileStorage.h"
#include "LogCapture.h"
#include "MessageHandlerTestFixture.h"
#include "attachment/AttachmentIdToLastModifiedResponse.h"
#include "attachment/AttachmentPagesResponse.h"
#include "attachment/AttachmentSummaryChecksumsResponse.h"
#include "attachment/AttachmentsResponse.h"
#include "attachment/create/CreateAttachmentResponse.h"
#include "attachment/download/AttachmentChunkResponse.h"
#include "attachment/thumbnail/AttachmentThumbnailResponse.h"
#include "attachment/upload/AttachmentFileInfoResponse.h"
#include "impl/AppendAttachmentChunkRequestHandler.h"
#include "impl/AttachmentChunkRequestHandler.h"
#include "impl/AttachmentFileInfoRequestHandler.h"
#include "impl/AttachmentIdToLastModifiedRequestHandler.h"
#include "impl/AttachmentPagesRequestHandler.h"
#include "impl/AttachmentSummaryChecksumsRequestHandler.h"
#include "impl/AttachmentThumbnailRequestHandler.h"
#include "impl/AttachmentsRequestHandler.h"
#include "impl/CreateAttachmentRequestHandler.h"
#include "impl/DeleteAttachmentRequestHandler.h"
#include "impl/MoveAttachmentToAnotherTextMessageRequestHandler.h"
#include "impl/RenameAttachmentRequestHandler.h"
#include "impl/SetAttachmentFileChecksumRequestHandler.h"
#include "impl/SetAttachmentThumbnailRequestHandler.h"
#include "impl/UpdateAttachmentStateRequestHandler.h"

namespace message_handler_test {
namespace {

using namespace client_server_protocol;
using namespace network_message_processor_impl;
using ResponsePtr = std::shared_ptr<Response>;

constexpr qint64 kMessage = 100;
constexpr qint64 kAttachment = 200;
// Must stay clear of the ids that the tests add, which count up from kMessage and kAttachment.
// Several expected texts spell it out as 999, so they change with it.
constexpr qint64 kMissing = 999;

class AttachmentHandlersTest : public MessageHandlerTest {
 protected:
  void SetUp() override {
    MessageHandlerTest::SetUp();
    // Gives the tests a message in kSharedRoom to attach to. A test that needs another message
    // adds it as kMessage plus an offset.
    addMessage(kMessage, kSharedRoom);
  }

  // Sends one chunk through the handler and returns the typed answer by value. Callers may bind it
  // to a const reference, which keeps the returned object alive until the end of their scope.
  AppendAttachmentChunkResponse append(qint32 requestId, qint64 attachmentId, qint64 offset,
                                              const QByteArray &data) {
    return as<AppendAttachmentChunkResponse>(respond<AppendAttachmentChunkRequestHandler>(
        AppendAttachmentChunkRequest(requestId, attachmentId, offset, data)));
  }
};

// The refusals and changes of the record handlers, with their exact texts.
TEST_F(AttachmentHandlersTest, recordChangesAndTheirRefusals) {
  using State = AttachmentState;
  // One row of the table: state and checksum seed a fresh attachment, send issues the request, and
  // the remaining fields describe the answer and the record afterwards. Rows about a missing
  // attachment ignore the id passed to send and ask for kMissing, so expectStored then looks at a
  // bystander that must not change.
  struct Case {
    const char *name;
    State state;
    QByteArray checksum;
    std::function<ResponsePtr(MessageHandlerTest *, qint64 attachmentId)> send;
    // Also decides the expected error code: an empty text goes with code 0, any other text with
    // code 1.
    const char *errorText;  // empty: answered without error
    std::function<void(const Attachment &stored)> expectStored;
  };
  // Returns a sender for the table. The target state is captured by value because the sender runs
  // in the loop below, long after this call has returned. Its request id 7 is the one the loop
  // expects back.
  const auto updateState = [](State to) {
    return [to](MessageHandlerTest *t, qint64 id) {
      return t->respond<UpdateAttachmentStateRequestHandler>(
          UpdateAttachmentStateRequest(7, id, to));
    };
  };
  // Keeps only the pointer to the name, so callers have to pass something that outlives the table,
  // such as a string literal.
  const auto rename = [](const char *name) {
    return [name](MessageHandlerTest *t, qint64 id) {
      return t->respond<RenameAttachmentRequestHandler>(
          RenameAttachmentRequest(7, id, QString::fromUtf8(name)));
    };
  };
  // Usable as a sender directly, without a factory around it, because each row that uses it sends
  // the same checksum "sum".
  const auto setChecksum = [](MessageHandlerTest *t, qint64 id) {
    return t->respond<SetAttachmentFileChecksumRequestHandler>(
        SetAttachmentFileChecksumRequest(7, id, QByteArrayLiteral("sum")));
  };
  const auto stateIs = [](State state) {
    return [state](const Attachment &a) { EXPECT_EQ(a.attachmentState(), state); };
  };
  // Compares only the modification time with the seeded 1000. An accepted change would have
  // stamped kNow, as the end of the loop checks for the rows without an error.
  const auto unchanged = [](const Attachment &a) { EXPECT_EQ(a.lastModifiedUtcMillis(), 1000); };
  // A failed upload may go back to Initial, while ReadyForDownloadFromServerToClient refuses that
  // same step. The texts for a missing attachment differ by handler: state and checksum name no
  // id, rename and delete end in "=999.". Lambdas that capture by reference are fine here, since
  // the table does not outlive the helpers above.
  const Case cases[] = {
      {"state of a missing attachment",
       State::Initial,
       {},
       [&](auto *t, qint64) { return updateState(State::Initial)(t, kMissing); },
       "Attachment not found by attachmentId.",
       unchanged},
      {"state from the final state",
       State::ReadyForDownloadFromServerToClient,
       {},
       updateState(State::Initial),
       "AttachmentState is in it's final state.",
       unchanged},
      {"state forwards",
       State::Initial,
       {},
       updateState(State::UploadFromClientToServerInProgress),
       "",
       stateIs(State::UploadFromClientToServerInProgress)},
      {"state backwards",
       State::UploadFromClientToServerFailed,
       {},
       updateState(State::Initial),
       "",
       stateIs(State::Initial)},
      {"rename a missing attachment",
       State::Initial,
       {},
       [&](auto *t, qint64) { return rename("new.txt")(t, kMissing); },
       "Attachment not found by attachmentId=999.",
       unchanged},
      {"rename to blanks",
       State::Initial,
       {},
       rename(" \t "),
       "Attachment filename cannot be empty",
       unchanged},
      {"rename trims",
       State::Initial,
       {},
       rename("  new name.txt \n"),
       "",
       [](const Attachment &a) { EXPECT_EQ(a.fileName(), QStringLiteral("new name.txt")); }},
      {"checksum of a missing attachment",
       State::Initial,
       {},
       [&](auto *t, qint64) { return setChecksum(t, kMissing); },
       "Attachment not found by attachmentId.",
       unchanged},
      {"second checksum", State::Initial, QByteArrayLiteral("old"), setChecksum,
       "Attachment already has checksum", unchanged},
      {"first checksum starts the upload",
       State::Initial,
       {},
       setChecksum,
       "",
       [](const Attachment &a) {
         EXPECT_EQ(a.fileChecksum(), QByteArrayLiteral("sum"));
         // The state was seeded as Initial and no state request was sent: storing the first
         // checksum moves it on by itself.
         EXPECT_EQ(a.attachmentState(), State::UploadFromClientToServerInProgress);
       }},
      {"delete a missing attachment",
       State::Initial,
       {},
       [](MessageHandlerTest *t, qint64) {
         return t->respond<DeleteAttachmentRequestHandler>(DeleteAttachmentRequest(7, kMissing));
       },
       "Attachment not found by attachmentId=999.",
       unchanged},
  };
  // Each row gets an id of its own, from 200 for the first to 210 for the eleventh, so no row sees
  // what an earlier one left behind.
  qint64 attachmentId = kAttachment;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // The 1000 becomes both the creation and the modification time, which the checks below tell
    // apart.
    addAttachment(attachmentId, kMessage, kSharedRoom, c.state, 1000, 100, c.checksum);
    const ResponsePtr response = c.send(this, attachmentId);
    // Ends the test here on a null response, because the next lines dereference it.
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->requestId(), 7);
    EXPECT_EQ(response->error().errorText(), QString::fromUtf8(c.errorText));
    EXPECT_EQ(response->error().errorCode(), *c.errorText == '\0' ? 0 : 1);
    // Read only after the answer has arrived, so it shows the final state of the record.
    const Attachment stored = storedAttachment(attachmentId);
    c.expectStored(stored);
    // An accepted change stamps the modification time with kNow and leaves the creation time at
    // 1000.
    if (*c.errorText == '\0') {
      EXPECT_EQ(stored.lastModifiedUtcMillis(), kNow);
      EXPECT_EQ(stored.createdUtcMillis(), 1000);
    }
    ++attachmentId;
  }
}

// Walks through the ways an append can be refused. An unknown id and a wrong state leave nothing
// behind, whereas a wrong offset also ends the upload by marking it as failed.
TEST_F(AttachmentHandlersTest, appendRefusesAtOnceAndMarksAFailedUpload) {
  addAttachment(kAttachment, kMessage, kSharedRoom, AttachmentState::Initial, 1000, 10);
  // Only this second attachment is in the state that accepts chunks; the first one stays in
  // Initial to provoke the state error.
  addAttachment(kAttachment + 1, kMessage, kSharedRoom,
                AttachmentState::UploadFromClientToServerInProgress, 1000, 10);

  const auto &missing = append(5, kMissing, 0, "abc");
  EXPECT_EQ(missing.requestId(), 5);
  EXPECT_EQ(missing.attachmentId(), kMissing);
  EXPECT_EQ(missing.appendAttachmentChunkError(),
            AppendAttachmentChunkError::AttachmentNotFoundByAttachmentIdError);

  const auto &wrongState = append(5, kAttachment, 0, "abc");
  EXPECT_EQ(wrongState.appendAttachmentChunkError(),
            AppendAttachmentChunkError::WrongAttachmentStateError);
  // The refusal must neither advance the state nor leave a file behind. The path comes from the
  // storage of the same server, so it is the place where an accepted chunk would have gone.
  EXPECT_EQ(storedAttachment(kAttachment).attachmentState(), AttachmentState::Initial);
  EXPECT_FALSE(QFileInfo::exists(
      createAttachmentFileStorage(m_server.get())->attachmentFilePathName(kAttachment)));

  // Puts three bytes at offset 0, so the next chunk has to start at 3.
  const auto &written = append(6, kAttachment + 1, 0, "abc");
  EXPECT_EQ(written.requestId(), 6);
  EXPECT_EQ(written.appendAttachmentChunkError(), AppendAttachmentChunkError::NoError);

  // Offset 9 would leave a gap after the three bytes already written. Besides the error, the
  // stored state changes to UploadFromClientToServerFailed, so this has to be the last append to
  // that attachment.
  const auto &wrongOffset = append(7, kAttachment + 1, 9, "abc");
  EXPECT_EQ(wrongOffset.appendAttachmentChunkError(),
            AppendAttachmentChunkError::WrongChunkOffsetError);
  EXPECT_EQ(storedAttachment(kAttachment + 1).attachmentState(),
            AttachmentState::UploadFromClientToServerFailed);
}

// Two clients that chose the same request id. The storage answers every upload through one
// signal; here Bob's answer reaches Alice's waiting handler before her own does, as it does when
// the storage finishes a chunk later.
TEST_F(AttachmentHandlersTest, concurrentAppendsWithOneRequestIdEachGetTheirOwnAnswer) {
  addAttachment(kAttachment, kMessage, kSharedRoom,
                AttachmentState::UploadFromClientToServerInProgress, 1000, 3);
  addAttachment(kAttachment + 1, kMessage, kSharedRoom,
                AttachmentState::UploadFromClientToServerInProgress, 1000, 3);
  // Has to be the storage that the handlers of this server use, or the connection below would
  // never see their answers.
  AttachmentFileStorage *storage = createAttachmentFileStorage(m_server.get());
  // An outer pointer to a response pointer: start gets the slot now, and Bob's response is in it
  // once his handler has answered.
  auto bob = std::make_shared<ResponsePtr>();
  bool isBobAnswered = false;
  // Connected before Alice's handler, so it runs first on each answer.
  QObject::connect(storage, &AttachmentFileStorage::appendAttachmentChunkDone,
                   [&](const AppendAttachmentChunkResponse &response) {
                     // Alice's chunk for 200 finishes and this slot runs first. It starts Bob's
                     // append for 201, whose answer, also numbered 5, is signalled while Alice's
                     // handler still waits for its own. A handler that matched on the request id
                     // alone would take Bob's answer as hers. The id check skips the nested signal
                     // for 201, and the flag keeps Bob's request from being sent twice.
                     if (response.attachmentId() == kAttachment && !isBobAnswered) {
                       isBobAnswered = true;
                       start<AppendAttachmentChunkRequestHandler>(
                           AppendAttachmentChunkRequest(5, kAttachment + 1, 0, "xyz"), kBob, bob);
                     }
                   });
  const auto &alice = append(5, kAttachment, 0, "abc");
  // Without this, the test could pass although the two requests never overlapped.
  ASSERT_TRUE(isBobAnswered);
  EXPECT_EQ(alice.requestId(), 5);
  // The request ids are both 5, so only the attachment id shows whose answer this is.
  EXPECT_EQ(alice.attachmentId(), kAttachment);
  EXPECT_EQ(alice.appendAttachmentChunkError(), AppendAttachmentChunkError::NoError);
  EXPECT_EQ(as<AppendAttachmentChunkResponse>(*bob).requestId(), 5);
  EXPECT_EQ(as<AppendAttachmentChunkResponse>(*bob).attachmentId(), kAttachment + 1);
}

// Follows one attachment from no file through a partial upload to a chunk download and a
// thumbnail. The steps build on each other, so their order matters.
TEST_F(AttachmentHandlersTest, fileInfoChunksAndThumbnails) {
  addAttachment(kAttachment, kMessage, kSharedRoom,
                AttachmentState::UploadFromClientToServerInProgress, 1000, 10);
  // Asks the server anew on each call, so the same expression can be checked before and after the
  // upload.
  const auto fileInfo = [this](qint64 attachmentId) {
    return as<AttachmentFileInfoResponse>(
        respond<AttachmentFileInfoRequestHandler>(AttachmentFileInfoRequest(7, attachmentId)));
  };
  EXPECT_FALSE(fileInfo(kAttachment).isFileExistOnServer());
  EXPECT_EQ(fileInfo(kAttachment).uploadedPartSize(), 0);
  // The four bytes written here are also what the chunk request further down reads from.
  append(5, kAttachment, 0, "abcd");
  EXPECT_TRUE(fileInfo(kAttachment).isFileExistOnServer());
  EXPECT_EQ(fileInfo(kAttachment).uploadedPartSize(), 4);
  {
    // The inner scope ends this capture before the second one starts at the end of the test.
    // Comparing the whole list also proves that exactly one critical line was logged.
    test_support::LogCapture log;
    const AttachmentFileInfoResponse missing = fileInfo(kMissing);
    EXPECT_EQ(missing.attachmentId(), kMissing);
    EXPECT_FALSE(missing.isFileExistOnServer());
    EXPECT_EQ(log.texts(QtCriticalMsg),
              QStringList{QStringLiteral("Attachment not fount by attachmentId= 999")});
  }

  // Offset 1 and length 2 of "abcd" give "bc". The attachment is still being uploaded, and that
  // does not stop the read.
  const auto &chunk = as<AttachmentChunkResponse>(
      respond<AttachmentChunkRequestHandler>(AttachmentChunkRequest(7, kAttachment, 1, 2)));
  EXPECT_FALSE(chunk.error().isError());
  EXPECT_EQ(chunk.data(), QByteArrayLiteral("bc"));
  EXPECT_EQ(chunk.offset(), 1);

  // Fetches the thumbnail afresh each time, first while there is none and again after it was set.
  const auto thumbnail = [this] {
    return as<AttachmentThumbnailResponse>(
        respond<AttachmentThumbnailRequestHandler>(AttachmentThumbnailRequest(7, kAttachment)));
  };
  // Without a thumbnail the answer carries an error, but it still names the attachment and has
  // empty image data.
  EXPECT_EQ(thumbnail().error().errorText(), QStringLiteral("Cannot read attachment thumbnail"));
  EXPECT_EQ(thumbnail().attachmentId(), kAttachment);
  EXPECT_TRUE(thumbnail().thumbnailImageData().isEmpty());
  // The escape ends after 89 because P is not a hexadecimal digit. A byte outside ASCII shows that
  // the image data comes back unaltered rather than converted as text.
  const ResponsePtr set = respond<SetAttachmentThumbnailRequestHandler>(
      SetAttachmentThumbnailRequest(7, kAttachment, QByteArrayLiteral("\x89PNG")));
  ASSERT_NE(set, nullptr);
  EXPECT_FALSE(set->error().isError());
  // Setting the image also raises the flag in the stored properties, so both the record and the
  // image are checked.
  EXPECT_TRUE(storedAttachment(kAttachment).properties().hasThumbnail());
  EXPECT_FALSE(thumbnail().error().isError());
  EXPECT_EQ(thumbnail().thumbnailImageData(), QByteArrayLiteral("\x89PNG"));

  test_support::LogCapture log;
  const ResponsePtr setMissing = respond<SetAttachmentThumbnailRequestHandler>(
      SetAttachmentThumbnailRequest(7, kMissing, QByteArrayLiteral("x")));
  ASSERT_NE(setMissing, nullptr);
  // The client is told of no error for an unknown attachment; the failure shows only in the log.
  EXPECT_FALSE(setMissing->error().isError());
  // The inner quotation marks belong to the expected text: QDebug puts them around a QString that
  // is streamed into it.
  EXPECT_EQ(log.texts(QtCriticalMsg),
            QStringList{QStringLiteral("\"Attachment not found by attachmentId=999.\"")});
}

// A message id of -1 lets the server choose the requester's own latest message in the room; a real
// id names the message directly.
TEST_F(AttachmentHandlersTest, createAttachmentOnTheLatestOwnMessageOrNone) {
  test_support::LogCapture log;
  // The room already holds kMessage, yet -1 finds nothing for Bob until he has a message of his
  // own. The answer then has a null attachment and no error, and the reason goes to the log.
  const auto &none = as<CreateAttachmentResponse>(respond<CreateAttachmentRequestHandler>(
      CreateAttachmentRequest(7, kSharedRoom, -1, QStringLiteral("a.txt"), 5), kBob));
  EXPECT_FALSE(none.error().isError());
  EXPECT_TRUE(none.attachment().isNull());
  EXPECT_EQ(
      log.texts(QtCriticalMsg),
      QStringList{QStringLiteral("Attempt to create attachments for non-existent TextMessage.")});

  // Now Bob has a message, so the same request as before resolves to it.
  addMessage(kMessage + 1, kSharedRoom, 1000, 0, QStringLiteral("later"), kBob);
  const auto &created = as<CreateAttachmentResponse>(respond<CreateAttachmentRequestHandler>(
      CreateAttachmentRequest(7, kSharedRoom, -1, QStringLiteral("a.txt"), 5), kBob));
  ASSERT_FALSE(created.attachment().isNull());
  EXPECT_EQ(created.attachment().textMessageId(), kMessage + 1);
  EXPECT_EQ(created.attachment().fileName(), QStringLiteral("a.txt"));
  // Compares the whole record, so the client receives exactly what was stored.
  EXPECT_EQ(storedAttachment(created.attachment().attachmentId()), created.attachment());
  // Attaching a file also marks the message as read by the requester, at the current time.
  EXPECT_EQ(storedMessage(kMessage + 1)
                .properties()
                .textMessageReadTimestamps()
                .userIdToReadUtcMillis()
                .value(kBob),
            kNow);

  // An explicit id wins over the automatic choice: the file goes to kMessage although Bob's own
  // latest message is kMessage + 1.
  const auto &byId = as<CreateAttachmentResponse>(respond<CreateAttachmentRequestHandler>(
      CreateAttachmentRequest(7, kSharedRoom, kMessage, QStringLiteral("b.txt"), 5), kBob));
  EXPECT_EQ(byId.attachment().textMessageId(), kMessage);
}

// The last attachment of a message without text takes the message along when the requester
// may delete it; otherwise the message stays, read by the requester.
TEST_F(AttachmentHandlersTest, deletingTheLastAttachmentOfAnEmptyMessage) {
  // Alice wrote the message in both rounds, so only the requester differs. Adding the requester to
  // the ids gives the second round a message and an attachment of its own.
  for (const qint64 requester : {kAlice, kBob}) {
    SCOPED_TRACE(requester);
    addMessage(kMessage + requester, kSharedRoom, 1000, 0, QString(), kAlice);
    addAttachment(kAttachment + requester, kMessage + requester, kSharedRoom);
    const ResponsePtr response = respond<DeleteAttachmentRequestHandler>(
        DeleteAttachmentRequest(7, kAttachment + requester), requester);
    ASSERT_NE(response, nullptr);
    EXPECT_FALSE(response->error().isError());
    // The attachment itself goes in both rounds; only the fate of the message depends on who
    // asked.
    EXPECT_TRUE(storedAttachment(kAttachment + requester).isNull());
    const TextMessage message = storedMessage(kMessage + requester);
    if (requester == kAlice) {
      EXPECT_TRUE(message.isNull());
    } else {
      // Has to hold before the properties are read, since a null message has no read times to
      // check.
      ASSERT_FALSE(message.isNull());
      EXPECT_EQ(
          message.properties().textMessageReadTimestamps().userIdToReadUtcMillis().value(kBob),
          kNow);
    }
  }
  // With another attachment left, the message stays.
  addMessage(kMessage + 5, kSharedRoom, 1000, 0, QString(), kAlice);
  // Two attachments on one message without text: 205 is deleted and 206 remains, so the message
  // must survive.
  addAttachment(kAttachment + 5, kMessage + 5, kSharedRoom);
  addAttachment(kAttachment + 6, kMessage + 5, kSharedRoom);
  respond<DeleteAttachmentRequestHandler>(DeleteAttachmentRequest(7, kAttachment + 5));
  EXPECT_FALSE(storedMessage(kMessage + 5).isNull());
}

TEST_F(AttachmentHandlersTest, synchronisationQueries) {
  // The skipped 203 shows that pages are filled by count and not by id: pages of two hold 201 and
  // 202, then 204 alone. The times do not fit into 32 bits, so a value narrowed on the way would
  // show up.
  addAttachment(201, kMessage, kSharedRoom, AttachmentState::Initial, 1700000000100);
  addAttachment(202, kMessage, kSharedRoom, AttachmentState::Initial, 1700000000200);
  addAttachment(204, kMessage, kSharedRoom, AttachmentState::Initial, 1700000000300);
  // SHA-1 over the page digests of pages of two, taken with Python's hashlib.
  const auto &checksums = as<AttachmentSummaryChecksumsResponse>(
      respond<AttachmentSummaryChecksumsRequestHandler>(AttachmentSummaryChecksumsRequest(7, 2)));
  // One entry for each room of the requester. A room without attachments is listed too, with the
  // digest over no pages at all.
  EXPECT_EQ(checksums.roomIdToChecksumMap(),
            (QMap<qint64, QByteArray>{
                {kSharedRoom, QByteArray::fromHex("c7e4d97c119756d410a2734e3278b07cd221fd53")},
                {kAliceRoom, QByteArray::fromHex("da39a3ee5e6b4b0d3255bfef95601890afd80709")}}));
  const auto &roomless =
      as<AttachmentSummaryChecksumsResponse>(respond<AttachmentSummaryChecksumsRequestHandler>(
          AttachmentSummaryChecksumsRequest(7, 2), 4));
  // User 4 belongs to no room and gets an empty map.
  EXPECT_TRUE(roomless.roomIdToChecksumMap().isEmpty());

  const auto &pages = as<AttachmentPagesResponse>(
      respond<AttachmentPagesRequestHandler>(AttachmentPagesRequest(7, kSharedRoom, 2)));
  EXPECT_EQ(pages.roomId(), kSharedRoom);
  EXPECT_EQ(pages.attachmentPages().size(), 2);
  // Equals the summary checksum above only because both requests use pages of two; another page
  // size would group the records differently and change the digest.
  EXPECT_EQ(pages.attachmentPages().checksum(),
            QByteArray::fromHex("c7e4d97c119756d410a2734e3278b07cd221fd53"));

  const auto &map =
      as<AttachmentIdToLastModifiedResponse>(respond<AttachmentIdToLastModifiedRequestHandler>(
          AttachmentIdToLastModifiedRequest(7, kSharedRoom, EntityIdRange(202, 300))));
  // The answer repeats the requested range. Its lower bound is inclusive: 202 is in the map, while
  // 201 lies below it.
  EXPECT_EQ(map.requestedAttachmentIdRange(), EntityIdRange(202, 300));
  EXPECT_EQ(map.attachmentIdToLastModifiedMap().map(),
            (QMap<qint64, qint64>{{202, 1700000000200}, {204, 1700000000300}}));

  const auto &byIds = as<AttachmentsResponse>(respond<AttachmentsRequestHandler>(
      AttachmentsRequest(7, FlatSet<qint64>(QList<qint64>{204, 201, kMissing}))));
  // The unknown id is left out silently, and the result is in ascending order although 204 was
  // asked for first.
  EXPECT_EQ(byIds.attachments().attachmentIds(), (QList<qint64>{201, 204}));
}

// The answer looks the same for a valid and an unknown target, so only the stored record tells
// whether the move took place.
TEST_F(AttachmentHandlersTest, moveAnswersWithoutErrorWhateverTheEngineDid) {
  addMessage(kMessage + 1, kAliceRoom);
  addAttachment(kAttachment, kMessage, kSharedRoom);
  // The valid target comes first. The second, failing move must then leave the attachment where
  // the first one put it.
  for (const qint64 target : {kMessage + 1, kMissing}) {
    const ResponsePtr response = respond<MoveAttachmentToAnotherTextMessageRequestHandler>(
        MoveAttachmentToAnotherTextMessageRequest(7, kAttachment, target));
    ASSERT_NE(response, nullptr);
    EXPECT_FALSE(response->error().isError());
  }
  EXPECT_EQ(storedAttachment(kAttachment).textMessageId(), kMessage + 1);
  // The room follows the new message: the attachment moves from kSharedRoom to kAliceRoom along
  // with it.
  EXPECT_EQ(storedAttachment(kAttachment).roomId(), kAliceRoom);
}

}  // namespace
}  // namespace message_handler_test

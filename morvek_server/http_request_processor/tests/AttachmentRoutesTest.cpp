/*
 * Tests the attachment side of the web API at two levels. The helpers that read multipart headers
 * and build a Content-Disposition are called directly with tables of rows, while the upload,
 * download, delete and share routes are driven through curl against the fixture's server. The
 * route tests compare the HTTP answer with what the engine and the file storage hold afterwards.
 * The fixture also listens to engine events, which records the order of creation and lets a test
 * step in at the moment an attachment changes state.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>

#include "Attachment.h"
#include "AttachmentCreatedEngineEvent.h"
#include "AttachmentEngine.h"
#include "AttachmentFileStorage.h"
#include "AttachmentUpdatedEngineEvent.h"
#include "Engine.h"
#include "FileUtil.h"
#include "HttpMultipartPartDevice.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"
#include "TextMessagesCreatedEngineEvent.h"
#include "WebApiTestSupport.h"
#include "attachment/upload/AttachmentUploadProgressEvent.h"
#include "impl/AttachmentFilePart.h"
#include "impl/JsonResponse.h"
#include "impl/MorvekHttpServer.h"
#include "impl/handlers/AttachmentDownloadHeaders.h"

namespace {

using namespace http_request_processor_impl;
using web_api_test::basicAuthorization;
using web_api_test::CurlAnswer;
using web_api_test::parsed;

constexpr qint64 kMiB = 1048576;
// sha1sum of 50 MiB of the bytes 0, 1, ..., 250 repeated.
const char kPatternSha1[] = "129b6a9509c109c833f2d352c31f3396db745d8c";

// A part with nothing but the given headers. Its parsed disposition parameters are empty, so a
// file name found by the helpers must come from the raw header.
class FakePart : public HttpMultipartPartDevice {
 public:
  explicit FakePart(const QList<HttpNameValuePair> &headers) : m_headers(headers) {}
  QList<HttpNameValuePair> headers() const override { return m_headers; }
  QList<HttpNameValuePair> contentDispositionParameters() const override { return {}; }

 private:
  QList<HttpNameValuePair> m_headers;
};

// Runs the file name parser over raw Content-Disposition values, where an empty expected name
// means that the part does not count as a file.
TEST(AttachmentFilePartTest, FileNameFromContentDisposition) {
  struct Row {
    const char *disposition;
    const char *fileName;
  };
  // A quoted name keeps its spaces and semicolons, while a bare one ends at a semicolon or a
  // space. The parameter name is matched in either letter case and with spaces around the equals
  // sign. A filename* parameter alone gives no name.
  const Row rows[] = {
      {R"(form-data; name="f"; filename="a b;c.txt")", "a b;c.txt"},
      {"form-data; name=f; filename=bare.txt; x=y", "bare.txt"},
      {"form-data; filename=bare.txt other", "bare.txt"},
      {R"(form-data; FileName = "spaced.pdf")", "spaced.pdf"},
      {R"(form-data; name="f"; filename="")", ""},
      {"form-data; name=f; filename*=UTF-8''n%C3%A4me.txt", ""},
      {R"(form-data; name="text")", ""},
      {"", ""},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.disposition);
    // The header name is in lower case to show that the lookup ignores case.
    const FakePart part({HttpNameValuePair(QStringLiteral("content-disposition"),
                                           QString::fromUtf8(row.disposition))});
    EXPECT_EQ(Utils::attachmentFileName(part), QString::fromUtf8(row.fileName));
    // The first character of the expected name is the terminating zero when the name is empty, so
    // filename="" has to count as no file.
    EXPECT_EQ(Utils::hasAttachmentFileName(part), *row.fileName != 0);
  }
}

// Checks how a declared checksum header is decoded, and that a part whose file cannot be opened
// yields a null result with an error.
TEST(AttachmentFilePartTest, DeclaredSha1AndMissingFiles) {
  QTemporaryDir directory;
  const QString path = directory.filePath(QStringLiteral("part"));
  ASSERT_TRUE(FileUtil::writeAll(path, "x"));
  struct Row {
    const char *header;
    QByteArray sha1;
  };
  // Characters that are not hex digits are skipped, so "ab:cd ef" gives the bytes ab cd ef. "abc"
  // splits into bc and a lone a, which makes 0a bc. Text without a hex digit gives the same empty
  // checksum as an absent header.
  const Row rows[] = {
      {"ABCDEF0123", QByteArray::fromHex("abcdef0123")},
      {"ab:cd ef", QByteArray::fromHex("abcdef")},
      // Pairs are counted from the end.
      {"abc", QByteArray("\x0a\xbc", 2)},
      {"ghijk; xyz!", QByteArray()},
      {nullptr, QByteArray()},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.header ? row.header : "absent");
    QList<HttpNameValuePair> headers{HttpNameValuePair(
        QStringLiteral("Content-Disposition"), QStringLiteral("form-data; filename=a.bin"))};
    if (row.header != nullptr) {
      headers.append(HttpNameValuePair(QStringLiteral("content-sha1"), row.header));
    }
    QSharedPointer<HttpMultipartPartDevice> device(new FakePart(headers));
    // The part needs a real file behind it, since creating the attachment part fails when the
    // device cannot be opened, as the last case shows.
    device->setFileName(path);
    JsonResponse error;
    const AttachmentFilePart part = Utils::createAttachmentFilePart(device, error);
    EXPECT_TRUE(error.isOk());
    EXPECT_FALSE(part.m_isNull);
    EXPECT_EQ(part.m_fileName, QStringLiteral("a.bin"));
    EXPECT_EQ(part.m_fileSha1, row.sha1);
    // The result shares the very same device, not a copy of it.
    EXPECT_EQ(part.m_device, device);
  }
  QSharedPointer<HttpMultipartPartDevice> gone(new FakePart(
      {HttpNameValuePair(QStringLiteral("Content-Disposition"), QStringLiteral("filename=a"))}));
  // The directory exists but this file was not written, so opening it fails.
  gone->setFileName(directory.filePath(QStringLiteral("missing")));
  JsonResponse error;
  EXPECT_TRUE(Utils::createAttachmentFilePart(gone, error).m_isNull);
  EXPECT_EQ(error.toJsonObject(), parsed(R"({"httpStatusCode": 500,
                                             "errorText": "Failed to open HttpMultipartPartDevice"})"));
}

// Types in which a browser could run script, such as HTML, SVG and XML, must come out as
// attachment and the others in the table as inline. The name is given twice: as a plain ASCII
// filename and as a percent-encoded UTF-8 filename*.
TEST(AttachmentDownloadHeadersTest, ScriptCapableTypesAreAttachmentsAndNamesAreQuotedSafely) {
  struct Row {
    const char *mimeType;
    QString fileName;
    const char *disposition;
  };
  // In the plain name, quotes and backslashes get a backslash in front, and CR, LF and DEL are
  // dropped, so "b\r\nc" becomes "bc" and cannot break the header line. Characters outside ASCII
  // turn into one underscore each: the two in the last row give "Gr__e". The encoded form keeps
  // them as UTF-8 bytes, C3 BC and C3 9F.
  const Row rows[] = {
      {"application/pdf", QStringLiteral("report.pdf"),
       R"(inline; filename="report.pdf"; filename*=UTF-8''report.pdf)"},
      {"text/html", QStringLiteral("page.html"),
       R"(attachment; filename="page.html"; filename*=UTF-8''page.html)"},
      {"image/svg+xml", QStringLiteral("x.svg"), R"(attachment; filename="x.svg"; filename*=UTF-8''x.svg)"},
      {"application/xhtml+xml", QStringLiteral("x.xhtml"),
       R"(attachment; filename="x.xhtml"; filename*=UTF-8''x.xhtml)"},
      {"text/xml", QStringLiteral("x.xml"), R"(attachment; filename="x.xml"; filename*=UTF-8''x.xml)"},
      {"text/plain", QStringLiteral("a \"q\" \\ b\r\nc\x7f.txt"),
       R"(inline; filename="a \"q\" \\ bc.txt"; filename*=UTF-8''a%20%22q%22%20%5C%20bc.txt)"},
      {"text/plain", QStringLiteral("Gr\u00fc\u00dfe & 1+1.txt"),
       R"(inline; filename="Gr__e & 1+1.txt"; filename*=UTF-8''Gr%C3%BC%C3%9Fe%20&%201+1.txt)"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.fileName.toStdString());
    EXPECT_EQ(attachmentContentDisposition(QString::fromLatin1(row.mimeType), row.fileName),
              QString::fromUtf8(row.disposition));
  }
}

// Adds to the web API fixture a temporary directory for upload sources, builders for curl
// arguments and stored attachments, a log of created messages and attachments, and a hook on
// attachment changes.
class AttachmentRoutesTest : public web_api_test::WebApiFixture {
 protected:
  void SetUp() override {
    // The base has to be set up first, because the users and the event connection below need its
    // engine.
    WebApiFixture::SetUp();
    ASSERT_TRUE(m_files.isValid());
    addAliceAndBob({10, 11});
    // A functor connected without a context object is called directly in the emitting thread. The
    // hook therefore finishes before the code that made the change goes on, which lets a test
    // alter a file between two steps of an upload.
    QObject::connect(engine(), &Engine::engineEvent, [this](const EngineEvent &event) {
      if (event.type() == EngineEventType::TextMessagesCreatedEngineEvent) {
        for (const TextMessage &message :
             static_cast<const TextMessagesCreatedEngineEvent &>(event).textMessages()) {
          // Messages and attachments go into one list, so their relative order can be compared: a
          // message in room 10 with one file gives "message 10" and then "one.txt 10".
          m_created.append(QStringLiteral("message %1").arg(message.roomId()));
        }
      } else if (event.type() == EngineEventType::AttachmentCreatedEngineEvent) {
        const Attachment &attachment =
            static_cast<const AttachmentCreatedEngineEvent &>(event).attachment();
        m_created.append(
            QStringLiteral("%1 %2").arg(attachment.fileName()).arg(attachment.roomId()));
      } else if (event.type() == EngineEventType::AttachmentUpdatedEngineEvent &&
                 m_onAttachmentUpdated) {
        m_onAttachmentUpdated(static_cast<const AttachmentUpdatedEngineEvent &>(event).attachment());
      }
    });
  }

  AttachmentFileStorage *storage() const { return createAttachmentFileStorage(server()); }

  static QStringList alice() {
    return {QStringLiteral("-H"),
            QStringLiteral("Authorization: ") +
                basicAuthorization(QStringLiteral("alice"), QStringLiteral("alice-secret"))};
  }
  // A multipart POST as the HTTP core expects it: no "Expect: 100-continue".
  static QStringList form(const QStringList &fields) {
    // A header name with nothing after the colon makes curl leave out the header it would
    // otherwise add by itself for a large body.
    QStringList arguments{QStringLiteral("-H"), QStringLiteral("Expect:")};
    for (const QString &field : fields) {
      arguments << QStringLiteral("-F") << field;
    }
    return arguments + alice();
  }

  QString writeFile(const QString &name, const QByteArray &data) {
    const QString path = m_files.filePath(name);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(FileUtil::writeAll(path, data));
    return path;
  }

  // Creates a top-level message, with parent id 0, written by user 1.
  qint64 addMessage(qint64 roomId) {
    return engine()->textMessageEngine()->createTextMessage(
        1, roomId, 0, TextMessageType::Regular, TextMarkupType::TextPlain, QStringLiteral("m"),
        TextMessageProperties());
  }

  // A stored attachment with its file, in the given state.
  qint64 addAttachment(const QString &fileName, const QByteArray &data,
                       AttachmentState state = AttachmentState::ReadyForDownloadFromServerToClient) {
    const Attachment attachment =
        engine()->attachmentEngine()->createAttachment(addMessage(10), fileName, data.size());
    // Sets the state directly and writes the file straight to storage, past the upload route, so
    // that a test can start from a state such as a pending or failed check. The state change also
    // reaches the hook when one is set.
    engine()->attachmentEngine()->updateAttachmentState(attachment.attachmentId(), state);
    EXPECT_TRUE(storage()->writeAttachmentFile(attachment.attachmentId(), data));
    return attachment.attachmentId();
  }

  QByteArray storedBytes(qint64 attachmentId) const {
    QByteArray data;
    FileUtil::readAll(storage()->attachmentFilePathName(attachmentId), &data);
    return data;
  }

  Attachment lastAttachmentOf(qint64 textMessageId) const {
    const AttachmentSet attachments =
        engine()->attachmentEngine()->attachmentsByTextMessageId(textMessageId);
    // A null attachment stands for a message without any, which callers can test before they read
    // its fields.
    return attachments.isEmpty() ? Attachment() : attachments.at(attachments.size() - 1);
  }

  QTemporaryDir m_files;
  // Entries have the form "message 10" or "one.txt 10", in the order in which the engine reported
  // them.
  QStringList m_created;
  // Called with the new record of every stored change of an attachment.
  std::function<void(const Attachment &)> m_onAttachmentUpdated;
};

// Sends 50 MiB through the upload route with a matching declared checksum, then checks the record,
// the stored bytes and the progress events seen by another user's native client.
TEST_F(AttachmentRoutesTest, LargeUploadIsStoredVerifiedAndReportedToTheRoom) {
  QByteArray data(50 * kMiB, Qt::Uninitialized);
  for (qint64 i = 0; i < data.size(); ++i) {
    // The pattern repeats after 251 bytes, a prime that does not divide the 10 MiB chunk size.
    // Each of the five chunks thus starts at a different point of the pattern, and swapped or
    // repeated chunks would change the data.
    data[i] = char(i % 251);
  }
  const QString path = writeFile(QStringLiteral("big.bin"), data);
  const qint64 messageId = addMessage(10);
  test_support::NativeTestClient bobClient;
  // The second user has to be logged in before the upload, or the client would not be there to
  // receive the progress events.
  ASSERT_NE(logIn(&bobClient, 2), nullptr);
  // With no minimum interval between events none is held back, which the exact count of five below
  // relies on.
  processor()->httpServer()->setUploadHashProgressInterval(0);

  const CurlAnswer answer =
      curl(QStringLiteral("/api/v1/messages/%1/attachments").arg(messageId),
           form({QStringLiteral("f=@%1;headers=\"Content-SHA1: %2\"").arg(path, kPatternSha1)}));
  EXPECT_EQ(answer.json(), parsed(R"({"httpStatusCode": 200})"));
  const Attachment stored = lastAttachmentOf(messageId);
  ASSERT_FALSE(stored.isNull());
  EXPECT_EQ(stored.attachmentState(), AttachmentState::ReadyForDownloadFromServerToClient);
  EXPECT_EQ(stored.fileName(), QStringLiteral("big.bin"));
  EXPECT_EQ(stored.fileSize(), data.size());
  EXPECT_EQ(stored.fileChecksum().toHex(), kPatternSha1);
  // Compared inside EXPECT_TRUE so that a failure does not print two arrays of 50 MiB.
  EXPECT_TRUE(storedBytes(stored.attachmentId()) == data);

  // One event per 10 MiB chunk of the check, with the bytes done so far.
  QList<qint64> progress;
  // The events arrive on the client's own connection, possibly after the HTTP answer, so the test
  // polls. The list is rebuilt from all received messages on each poll and has to be cleared
  // first, or entries would be counted twice.
  ASSERT_TRUE(test_support::waitUntil([&] {
    progress.clear();
    for (const auto &message : bobClient.receivedMessages()) {
      if (const auto *event =
              dynamic_cast<const client_server_protocol::AttachmentUploadProgressEvent *>(
                  message.data());
          event != nullptr && event->attachmentId() == stored.attachmentId()) {
        progress.append(event->numberOfBytesDone());
      }
    }
    return progress.size() == 5;
  }));
  EXPECT_EQ(progress, (QList<qint64>{10 * kMiB, 20 * kMiB, 30 * kMiB, 40 * kMiB, 50 * kMiB}));
}

// Uploads the same small file with an equal, an absent and a wrong checksum, then makes the
// hashing itself fail, and last checks that a failure stops the parts that follow.
TEST_F(AttachmentRoutesTest, UploadOutcomes) {
  const QString path = writeFile(QStringLiteral("note.txt"), "hello attachment");
  struct Row {
    const char *name;
    QString sha1Header;
    QByteArray answer;
    AttachmentState state;
    QByteArray checksum;
  };
  // The declared checksum is in upper case and still matches, as the decoded bytes are compared.
  // Without a declaration the computed checksum is stored. On a mismatch the record keeps the
  // declared value, 0000, and not the computed one.
  const Row rows[] = {
      {"declared and equal", QStringLiteral(";headers=\"Content-SHA1: 8BA47FE96711A417F81BE2EEDA2B9F5D6DC58CD7\""),
       R"({"httpStatusCode": 200})", AttachmentState::ReadyForDownloadFromServerToClient,
       QByteArray::fromHex("8ba47fe96711a417f81be2eeda2b9f5d6dc58cd7")},
      {"computed", QString(), R"({"httpStatusCode": 200})",
       AttachmentState::ReadyForDownloadFromServerToClient,
       QByteArray::fromHex("8ba47fe96711a417f81be2eeda2b9f5d6dc58cd7")},
      {"mismatch", QStringLiteral(";headers=\"Content-SHA1: 0000\""),
       R"({"httpStatusCode": 400, "errorText": "Attachment checksum mismatch"})",
       AttachmentState::ChecksumVerificationOnServerSideMismatch, QByteArray::fromHex("0000")},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    const qint64 messageId = addMessage(10);
    const CurlAnswer answer =
        curl(QStringLiteral("/api/v1/messages/%1/attachments").arg(messageId),
             form({QStringLiteral("f=@") + path + row.sha1Header}));
    EXPECT_EQ(answer.json(), parsed(row.answer.constData()));
    const Attachment stored = lastAttachmentOf(messageId);
    EXPECT_EQ(stored.attachmentState(), row.state);
    EXPECT_EQ(stored.fileChecksum(), row.checksum);
    // This holds for the mismatch row too: the file stays in storage and only the state tells that
    // it must not be served.
    EXPECT_EQ(storedBytes(stored.attachmentId()), "hello attachment");
  }
  // The stored copy goes before it is hashed: failed for good, not left in verification.
  m_onAttachmentUpdated = [this](const Attachment &attachment) {
    // Reacts to this one state, which is set after the file has been stored and before it is read
    // back for hashing.
    if (attachment.attachmentState() == AttachmentState::ChecksumVerificationOnServerSideInProgress) {
      EXPECT_TRUE(QFile::remove(storage()->attachmentFilePathName(attachment.attachmentId())));
    }
  };
  const qint64 unhashed = addMessage(10);
  EXPECT_EQ(curl(QStringLiteral("/api/v1/messages/%1/attachments").arg(unhashed),
                 form({QStringLiteral("f=@") + path}))
                .json(),
            parsed(R"({"httpStatusCode": 500, "errorText": "Attachment hash calculation error"})"));
  EXPECT_EQ(lastAttachmentOf(unhashed).attachmentState(),
            AttachmentState::ChecksumVerificationOnServerSideFailed);
  // Without this reset the uploads below would lose their files as well.
  m_onAttachmentUpdated = nullptr;

  // A mismatch in the first part ends the upload: the second part is not made.
  const qint64 messageId = addMessage(10);
  const CurlAnswer answer =
      curl(QStringLiteral("/api/v1/messages/%1/attachments").arg(messageId),
           form({QStringLiteral("f=@") + path + rows[2].sha1Header, QStringLiteral("g=@") + path}));
  // The first part uses rows[2], the mismatch row, so this check depends on the order of the
  // table. The second part, which has no declared checksum, would have succeeded if it had been
  // reached.
  EXPECT_EQ(answer.status, 400);
  EXPECT_EQ(engine()->attachmentEngine()->attachmentsByTextMessageId(messageId).size(), 1);
}

// Covers the requests that the attach route turns down before it creates a record.
TEST_F(AttachmentRoutesTest, AttachRouteRefusals) {
  const QString path = writeFile(QStringLiteral("a.txt"), "a");
  const QString text = writeFile(QStringLiteral("text.json"), R"({"content": "x"})");
  struct Row {
    QString target;
    QStringList fields;
    QByteArray answer;
  };
  // The first id has twenty digits and does not fit into qint64, although it matches a pattern of
  // digits. In the second row "t=<" sends the file's content as an ordinary field without a file
  // name, so no part counts as an attachment. No message has the id 4242.
  const Row rows[] = {
      {QStringLiteral("/api/v1/messages/99999999999999999999/attachments"), {"f=@" + path},
       R"({"httpStatusCode": 400, "errorText": "Message ID required"})"},
      {QStringLiteral("/api/v1/messages/1/attachments"), {"t=<" + text},
       R"({"httpStatusCode": 400, "errorText": "At least one attachment required"})"},
      {QStringLiteral("/api/v1/messages/4242/attachments"), {"f=@" + path},
       R"({"httpStatusCode": 400, "errorText": "Invalid message ID"})"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.target.toStdString());
    EXPECT_EQ(curl(row.target, form(row.fields)).json(), parsed(row.answer.constData()));
  }
  // None of the refusals may leave a record behind.
  EXPECT_EQ(engine()->attachmentEngine()->attachmentCount(), 0);
}

// Covers the attachment routes that read and delete: the JSON description, the file under its
// name, the cases answered with 404, a lost file and the removal of the record.
TEST_F(AttachmentRoutesTest, DownloadsServeOnlyReadyFilesUnderTheirExactName) {
  const qint64 pdf = addAttachment(QStringLiteral("report.pdf"), "%PDF-1.4 tiny");
  const qint64 page = addAttachment(QStringLiteral("page.html"), "<script>alert(1)</script>");
  const qint64 svg = addAttachment(QStringLiteral("x.svg"), "<svg/>");
  const qint64 odd = addAttachment(QStringLiteral("say \"hi\" \u00e4.txt"), "odd");
  const qint64 plain = addAttachment(QStringLiteral("noextension"), "n");
  // This file and the next one exist in storage, so it must be the state that keeps them from
  // being served.
  const qint64 pending = addAttachment(QStringLiteral("half.bin"), "half",
                                       AttachmentState::ChecksumVerificationOnServerSideInProgress);
  const qint64 mismatched = addAttachment(QStringLiteral("bad.bin"), "bad",
                                          AttachmentState::ChecksumVerificationOnServerSideMismatch);
  // Names are percent-encoded because they hold spaces, quotes and a letter outside ASCII. The
  // encoded form is pure ASCII, so reading it as Latin-1 loses nothing.
  const auto target = [](qint64 id, const QString &name) {
    return QStringLiteral("/api/v1/attachments/%1/").arg(id) +
           QString::fromLatin1(QUrl::toPercentEncoding(name));
  };

  // The path without a file name gives the JSON description and not the file.
  const CurlAnswer json = curl(QStringLiteral("/api/v1/attachments/%1").arg(pdf), alice());
  EXPECT_EQ(json.status, 200);
  EXPECT_EQ(json.json().value(QStringLiteral("fileName")).toString(), QStringLiteral("report.pdf"));

  struct Row {
    QString target;
    QByteArray body;
    QByteArray contentType;
    QByteArray disposition;
  };
  // The content type follows the name: "noextension" is served as application/octet-stream
  // although its content is plain text. HTML and SVG keep their true type but are sent as
  // downloads, while the others are shown inline.
  const Row rows[] = {
      {target(pdf, QStringLiteral("report.pdf")), "%PDF-1.4 tiny", "application/pdf",
       R"(inline; filename="report.pdf"; filename*=UTF-8''report.pdf)"},
      {target(page, QStringLiteral("page.html")), "<script>alert(1)</script>", "text/html",
       R"(attachment; filename="page.html"; filename*=UTF-8''page.html)"},
      {target(svg, QStringLiteral("x.svg")), "<svg/>", "image/svg+xml",
       R"(attachment; filename="x.svg"; filename*=UTF-8''x.svg)"},
      {target(odd, QStringLiteral("say \"hi\" \u00e4.txt")), "odd", "text/plain",
       R"(inline; filename="say \"hi\" _.txt"; filename*=UTF-8''say%20%22hi%22%20%C3%A4.txt)"},
      {target(plain, QStringLiteral("noextension")), "n", "application/octet-stream",
       R"(inline; filename="noextension"; filename*=UTF-8''noextension)"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.target.toStdString());
    const CurlAnswer file = curl(row.target, alice());
    EXPECT_EQ(file.status, 200);
    EXPECT_EQ(file.body, row.body);
    EXPECT_EQ(file.header("Content-Type"), row.contentType);
    EXPECT_EQ(file.header("Content-Disposition"), row.disposition);
    // Tells the browser to keep to the declared type and not to guess another one from the
    // content.
    EXPECT_EQ(file.header("X-Content-Type-Options"), "nosniff");
    // The answer may be kept for 86400 seconds, which is one day, but not by caches shared between
    // users.
    EXPECT_EQ(file.header("Cache-Control"), "private, max-age=86400");
  }
  // The name has to match in letter case too, so Report.pdf does not find report.pdf. A wrong name
  // and an attachment that is not ready get the same answer, which does not tell them apart.
  for (const QString &missing :
       {target(pdf, QStringLiteral("Report.pdf")), target(pdf, QStringLiteral("other.pdf")),
        target(pending, QStringLiteral("half.bin")), target(mismatched, QStringLiteral("bad.bin"))}) {
    SCOPED_TRACE(missing.toStdString());
    EXPECT_EQ(curl(missing, alice()).json(), parsed(R"({"httpStatusCode": 404})"));
  }
  // The record stays and is still marked ready, so the request passes the checks behind the 404
  // and fails at opening the file, with a 500.
  ASSERT_TRUE(QFile::remove(storage()->attachmentFilePathName(pdf)));
  EXPECT_EQ(curl(target(pdf, QStringLiteral("report.pdf")), alice()).json(),
            parsed(R"({"httpStatusCode": 500, "errorText": "Cannot open attachment File for reading"})"));
  EXPECT_EQ(curl(QStringLiteral("/api/v1/attachments/%1").arg(pdf), QStringList{"-X", "DELETE"} + alice())
                .json(),
            parsed(R"({"httpStatusCode": 200})"));
  // Deleting works although the file is already gone, and it removes the record.
  EXPECT_TRUE(engine()->attachmentEngine()->attachmentByAttachmentId(pdf).isNull());
}

// Shares one text and two files with two rooms, first with success and then with a copy that fails
// in the second room, and checks the order in which things were created.
TEST_F(AttachmentRoutesTest, ShareFilesRunsRoomByRoomAndStopsAtTheFirstFailure) {
  const QString text = writeFile(QStringLiteral("text.json"), R"({"content": "shared"})");
  const QString one = writeFile(QStringLiteral("one.txt"), "1");
  const QString two = writeFile(QStringLiteral("two.txt"), "2");
  // "t=<" sends the text without a file name, which makes it the text part, while "@" sends a file
  // with its name, which makes it an attachment.
  const QStringList fields{QStringLiteral("t=<%1;type=application/json").arg(text),
                           QStringLiteral("a=@") + one, QStringLiteral("b=@") + two};

  const CurlAnswer shared = curl(QStringLiteral("/api/v1/share-files?roomId=10&roomId=11"), form(fields));
  EXPECT_EQ(shared.json(), parsed(R"({"httpStatusCode": 200})"));
  // A room gets its message and both files before the next room is started.
  EXPECT_EQ(m_created, (QStringList{"message 10", "one.txt 10", "two.txt 10", "message 11",
                                    "one.txt 11", "two.txt 11"}));
  const TextMessage inRoom11 = engine()->textMessageEngine()->lastTopLevelTextMessageByRoomId(11);
  EXPECT_EQ(inRoom11.text(), QStringLiteral("shared"));
  for (const Attachment &attachment :
       engine()->attachmentEngine()->attachmentsByTextMessageId(inRoom11.textMessageId())) {
    EXPECT_EQ(attachment.attachmentState(), AttachmentState::ReadyForDownloadFromServerToClient);
  }

  // The copy of room 11's second file finds its target taken.
  m_created.clear();
  m_onAttachmentUpdated = [this](const Attachment &attachment) {
    // Marked as in progress just before its file is copied.
    if (attachment.attachmentState() == AttachmentState::UploadFromClientToServerInProgress &&
        attachment.roomId() == 11 && attachment.fileName() == QStringLiteral("two.txt")) {
      EXPECT_TRUE(storage()->writeAttachmentFile(attachment.attachmentId(), "taken"));
    }
  };
  // Uses the other spelling of the room parameter. Room 12 comes after the failing one, so nothing
  // may be created there.
  const CurlAnswer failed = curl(QStringLiteral("/api/v1/share-files?rid=10&rid=11&rid=12"), form(fields));
  EXPECT_EQ(failed.json(),
            parsed(R"({"httpStatusCode": 500, "errorText": "Attachment data read error"})"))
      << failed.body.constData();
  // The record of room 11's second file appears because it is created before its data is copied.
  // What was made up to the failure stays in place, room 10 included, and no entry for room 12
  // follows.
  EXPECT_EQ(m_created, (QStringList{"message 10", "one.txt 10", "two.txt 10", "message 11",
                                    "one.txt 11", "two.txt 11"}));
  const Attachment failedCopy =
      lastAttachmentOf(engine()->textMessageEngine()->lastTopLevelTextMessageByRoomId(11).textMessageId());
  EXPECT_EQ(failedCopy.fileName(), QStringLiteral("two.txt"));
  // The failed copy is kept as a record in a failed state and is not removed.
  EXPECT_EQ(failedCopy.attachmentState(), AttachmentState::UploadFromClientToServerFailed);
}

// Checks that a bad room id or a broken text part stops the request before anything is created,
// and that an empty text part is accepted.
TEST_F(AttachmentRoutesTest, ShareFilesRefusals) {
  const QString empty = writeFile(QStringLiteral("empty.json"), "");
  const QString broken = writeFile(QStringLiteral("broken.json"), "{nope");
  struct Row {
    QString target;
    QStringList fields;
    int status;
    QString errorTextStart;
  };
  // In the first row roomId is present but not a number, so the valid rid is not used in its
  // place. For the broken JSON just the start of the error text is compared, as the parser's own
  // message follows it.
  const Row rows[] = {
      {QStringLiteral("/api/v1/share-files?roomId=x&rid=10"), {}, 400, QStringLiteral("Room ID required")},
      {QStringLiteral("/api/v1/share-files?roomId=10"), {"t=<" + broken + ";type=application/json"}, 400,
       QStringLiteral("JSON Parse Error: ")},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.target.toStdString());
    // The added plain field makes curl send a multipart POST even for the row without fields; with
    // no field at all it would send a GET.
    const CurlAnswer answer = curl(row.target, form(row.fields + QStringList{"x=y"}));
    EXPECT_EQ(answer.status, row.status) << answer.body.constData();
    EXPECT_TRUE(answer.json().value("errorText").toString().startsWith(row.errorTextStart));
  }
  EXPECT_TRUE(m_created.isEmpty());
  // An empty text part is an empty text.
  const CurlAnswer answer = curl(QStringLiteral("/api/v1/share-files?roomId=10"),
                                 form({"t=<" + empty + ";type=application/json"}));
  EXPECT_EQ(answer.status, 200) << answer.body.constData();
  // The message is created without any file, so the text part alone is enough for this route.
  EXPECT_EQ(m_created, QStringList{"message 10"});
  EXPECT_EQ(engine()->textMessageEngine()->lastTopLevelTextMessageByRoomId(10).text(), QString());
}

}  // namespace

/*
 * Runs a table of failing requests through curl against a server the base fixture provides, and
 * checks for each one the status and the exact values of three response headers. The rows share
 * one message, one attachment and one web session, all created up front, so a row differs from the
 * others only in its target and curl arguments. One row also needs the database to refuse its
 * COMMIT, which is arranged through an SQLite commit hook that is set anew before each request and
 * removed again at teardown.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QTemporaryDir>

#include "AttachmentEngine.h"
#include "Engine.h"
#include "FileUtil.h"
#include "TextMessageEngine.h"
#include "WebApiTestSupport.h"

namespace {

using web_api_test::CurlAnswer;

class CommonHeadersTest : public web_api_test::WebApiFixture {
 protected:
  void SetUp() override {
    WebApiFixture::SetUp();
    addAliceAndBob({10});
    ASSERT_TRUE(m_files.isValid());
  }

  void TearDown() override {
    // A null callback removes the hook. This comes before the base TearDown because the connection
    // is still needed here, and so that no later write on it is refused.
    sqlite3_commit_hook(m_sqliteStorage->sqliteDatabase().sqliteConnection(), nullptr, nullptr);
    WebApiFixture::TearDown();
  }

  static QStringList as(const QString &password) {
    return {QStringLiteral("-H"),
            QStringLiteral("Authorization: ") +
                web_api_test::basicAuthorization(QStringLiteral("alice"), password)};
  }

  QTemporaryDir m_files;
};

// Every error answer of the web API carries the headers that its other answers carry, those of
// the upload route included, whoever gives it: a handler, the authentication, the origin check,
// a failed COMMIT or the HTTP core's refusal of a body it cannot read.
TEST_F(CommonHeadersTest, EveryErrorAnswerOfTheWebApiCarriesTheCommonHeaders) {
  const qint64 messageId = engine()->textMessageEngine()->createTextMessage(
      1, 10, 0, TextMessageType::Regular, TextMarkupType::TextPlain, QStringLiteral("m"),
      TextMessageProperties());
  // Only the attachment's record is made and no content is uploaded, which is what lets the row
  // asking for this id get as far as the missing file and its 404.
  const qint64 attachmentId =
      engine()->attachmentEngine()->createAttachment(messageId, QStringLiteral("a.txt"), 1).attachmentId();
  const QString file = m_files.filePath(QStringLiteral("f.txt"));
  ASSERT_TRUE(FileUtil::writeAll(file, "file"));
  // The session stands in for a password: the row using this cookie sends no Authorization header,
  // so its foreign Origin is what it is refused for.
  const QString cookie = QStringLiteral("Cookie: MorvekUserSessionId=") +
                         QString::fromLatin1(createUserSession(1, ClientType::Web)->userSessionId().toHex());
  const QString uploads = QStringLiteral("/api/v1/messages/%1/attachments").arg(messageId);
  const QStringList post{QStringLiteral("-X"), QStringLiteral("POST")};
  // A header name with nothing after the colon makes curl drop that header, so it sends the form
  // without first waiting for a 100 Continue.
  const QStringList noExpect{QStringLiteral("-H"), QStringLiteral("Expect:")};
  // With -F curl builds a multipart form and chooses POST by itself, so the upload rows do not
  // need the explicit method.
  const QStringList withFile = noExpect + QStringList{QStringLiteral("-F"), QStringLiteral("f=@") + file};
  const struct {
    const char *name;
    int status;
    QString target;
    QStringList arguments;
    // The default lets rows leave this out; only the failed COMMIT row sets it.
    bool isCommitFailing = false;
  } rows[] = {
      {"no route", 400, QStringLiteral("/api/v1/nothing"), {}},
      {"malformed authorization", 400, QStringLiteral("/api/v1/rooms"),
       {QStringLiteral("-H"), QStringLiteral("Authorization: one")}},
      {"wrong password", 401, QStringLiteral("/api/v1/rooms"), as(QStringLiteral("wrong"))},
      {"cross-origin with the cookie", 403, QStringLiteral("/api/v1/rooms/10/messages"),
       post + QStringList{QStringLiteral("-H"), cookie, QStringLiteral("-H"),
                          QStringLiteral("Origin: https://elsewhere.example"),
                          QStringLiteral("--data-binary"), QStringLiteral(R"({"content": "x"})")}},
      {"attachment file not there", 404, QStringLiteral("/api/v1/attachments/%1/a.txt").arg(attachmentId),
       as(QStringLiteral("alice-secret"))},
      {"failed COMMIT", 500, QStringLiteral("/api/v1/rooms/10/messages"),
       post + as(QStringLiteral("alice-secret")) +
           QStringList{QStringLiteral("--data-binary"), QStringLiteral(R"({"content": "x"})")},
       true},
      {"upload without credentials", 400, uploads, withFile},
      {"upload with a wrong password", 401, uploads, withFile + as(QStringLiteral("wrong"))},
      {"upload to a missing message", 400, QStringLiteral("/api/v1/messages/999/attachments"),
       withFile + as(QStringLiteral("alice-secret"))},
      {"upload without a file", 400, uploads,
       noExpect + QStringList{QStringLiteral("-F"), QStringLiteral("x=y")} +
           as(QStringLiteral("alice-secret"))},
      {"upload in a transfer coding", 400, uploads,
       withFile + as(QStringLiteral("alice-secret")) +
           QStringList{QStringLiteral("-H"), QStringLiteral("Transfer-Encoding: chunked")}},
  };
  // SQLite turns a COMMIT into a ROLLBACK when the hook returns anything but zero. The lambda
  // captures nothing, so it converts to the plain function pointer the C interface takes.
  int (*refuse)(void *) = [](void *) { return 1; };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    // Set for every row, not just the failing one, so the refusal does not carry over into the
    // upload rows after it.
    sqlite3_commit_hook(m_sqliteStorage->sqliteDatabase().sqliteConnection(),
                        row.isCommitFailing ? refuse : nullptr, nullptr);
    const CurlAnswer answer = curl(row.target, row.arguments);
    EXPECT_EQ(answer.status, row.status) << answer.body.constData();
    EXPECT_EQ(answer.header("Cache-Control"),
              "private, max-age=0, s-maxage=0, no-cache, no-store");
    EXPECT_EQ(answer.header("Access-Control-Allow-Methods"),
              "HEAD, GET, OPTIONS, POST, PUT, DELETE");
    EXPECT_EQ(answer.header("Access-Control-Allow-Headers"),
              "Authorization, Origin, X-Requested-With, Content-Type, Accept, X-Filter");
  }
}

}  // namespace

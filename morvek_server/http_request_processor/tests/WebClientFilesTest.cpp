/*
 * Sends real HTTP requests with curl to the running server and checks what it answers for the web
 * client's pages and scripts. The first tests use the fixture's own processor and compare bodies
 * byte for byte with the source tree. The directory tests build a temporary tree, call
 * serveFromDirectory() to swap the processor, and only then send requests. Both groups share one
 * header check for files that are found, while their not-found bodies differ: plain text in the
 * first case, a small HTML page in the second.
 */
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include "FileUtil.h"
#include "HttpRequestProcessor.h"
#include "WebApiTestSupport.h"

namespace {

using web_api_test::CurlAnswer;

// The macro must expand to a string literal, because it is joined with the suffix at compile time.
// There is no trailing slash, so a request path such as "/index.html" can be appended directly.
const QString kWebClientDir = QStringLiteral(MORVEK_HTTP_REQUEST_PROCESSOR_DIR
                                             "/web_client/morvek_web_client");

// A failed read is only recorded, since the fatal ASSERT macros need a function returning void;
// the caller then goes on with whatever was read.
QByteArray sourceFile(const QString &path) {
  QByteArray bytes;
  EXPECT_TRUE(FileUtil::readAll(kWebClientDir + path, &bytes)) << path.toStdString();
  return bytes;
}

class WebClientFilesTest : public web_api_test::WebApiFixture {
 protected:
  // Replaces the processor by one that serves the web client from the directory.
  void serveFromDirectory(const QString &webRootDir) {
    // Without this, both processors would be called for each new connection.
    QObject::disconnect(server(), &MorvekServer::newHttpConnection, processor(), nullptr);
    HttpRequestProcessor *directoryProcessor = HttpRequestProcessor::create(
        server(), networkMessageProcessor(), webRootDir, server());
    QObject::connect(server(), &MorvekServer::newHttpConnection, directoryProcessor,
                     &HttpRequestProcessor::handleHttpConnection);
  }

  // A fatal failure here leaves only this helper; the calling test goes on.
  static void writeFile(const QString &path, const QByteArray &bytes) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    ASSERT_TRUE(FileUtil::writeAll(path, bytes));
  }
};

// The type of each file's ending, never sniffed, and no other site may frame the client.
void expectWebClientFileHeaders(const CurlAnswer &answer, const QString &path) {
  const struct {
    const char *ending;
    const char *type;
  } kTypes[] = {{".html", "text/html; charset=utf-8"},
                {".js", "text/javascript; charset=utf-8"},
                {".css", "text/css; charset=utf-8"},
                {".ico", "image/x-icon"},
                {"/", "text/html; charset=utf-8"}};
  QByteArray type;
  for (const auto &row : kTypes) {
    if (path.endsWith(QLatin1String(row.ending))) {
      type = row.type;
    }
  }
  // An ending the table lacks must fail here, or an empty type would match an answer with no
  // Content-Type at all.
  EXPECT_FALSE(type.isEmpty()) << "no type expected for " << path.toStdString();
  EXPECT_EQ(answer.header("Content-Type"), type);
  EXPECT_EQ(answer.header("X-Content-Type-Options"), "nosniff");
  EXPECT_EQ(answer.header("X-Frame-Options"), "DENY");
  EXPECT_EQ(answer.header("Content-Security-Policy"), "frame-ancestors 'none'");
}

TEST_F(WebClientFilesTest, EveryClientFileIsServedAsItIsWithTheTypeOfItsEnding) {
  QStringList served;
  QDirIterator files(kWebClientDir, QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    // Cutting the directory off leaves the request path with its leading slash, for example
    // "/static/js/app.js".
    const QString path = files.next().mid(kWebClientDir.size());
    // Text files lie in the source tree but are not served; the next test expects 404 for one of
    // them.
    if (path.endsWith(QLatin1String(".txt"))) {
      continue;
    }
    served.append(path);
  }
  served.append(QStringLiteral("/"));
  // Guards against a loop over nothing: "/" is one entry, so at least five files must have been
  // found.
  ASSERT_GE(served.size(), 6);
  for (const QString &path : served) {
    SCOPED_TRACE(path.toStdString());
    const CurlAnswer answer = curl(path);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, sourceFile(path == QLatin1String("/") ? QStringLiteral("/index.html")
                                                                   : path));
    expectWebClientFileHeaders(answer, path);
    EXPECT_EQ(answer.header("Cache-Control"),
              "private, max-age=0, s-maxage=0, no-cache, no-store");
  }
}

TEST_F(WebClientFilesTest, MissingAndRejectedPathsAreNotFound) {
  // The paths miss for different reasons: no such file, wrong letter case, a directory, or a text
  // file. The last one shows that the API prefix is case-sensitive too, as it gets the answer of a
  // missing file.
  for (const QString &path :
       {QStringLiteral("/static/js/missing.js"), QStringLiteral("/INDEX.HTML"),
        QStringLiteral("/static/"), QStringLiteral("/robots.txt"),
        QStringLiteral("/static/js/app.js.LICENSE.txt"), QStringLiteral("/API/v1/status")}) {
    SCOPED_TRACE(path.toStdString());
    const CurlAnswer answer = curl(path);
    EXPECT_EQ(answer.status, 404);
    EXPECT_EQ(answer.body, (QStringLiteral("Resource not found: ") + path).toUtf8());
    EXPECT_TRUE(answer.header("Content-Type").isEmpty());
  }
}

TEST_F(WebClientFilesTest, WebClientSwitchOffClosesWithoutAnswer) {
  engine()->serverPropertyEngine()->setWebClientOptions(WebClientOptions(true, false));
  for (const QString &path : {QStringLiteral("/"), QStringLiteral("/robots.txt")}) {
    SCOPED_TRACE(path.toStdString());
    EXPECT_TRUE(curl(path).closedWithoutAnswer());
  }
  // An answer from the API shows that only the web client is switched off, not the handling of
  // connections.
  EXPECT_EQ(curl(QStringLiteral("/api/v1/nothing")).status, 400);
}

TEST_F(WebClientFilesTest, DirectoryModeServesOnlyRegularFilesInsideTheRoot) {
  QTemporaryDir directory;
  // Links in the temporary path itself are resolved first, so the only link left in play is the
  // one made below.
  const QString base = QDir(directory.path()).canonicalPath();
  const QString root = base + QStringLiteral("/web");
  writeFile(root + QStringLiteral("/index.html"), "<p>on disk</p>");
  writeFile(root + QStringLiteral("/static/js/app.js"), "var onDisk = 1;");
  writeFile(base + QStringLiteral("/secret.html"), "outside");
  // The sibling's name starts with the root's: a bare prefix comparison with ".../web" would also
  // accept ".../web2/x.html".
  writeFile(base + QStringLiteral("/web2/x.html"), "sibling");
  // A directory with a script's ending exists under the root but is not a regular file.
  ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/static/dir.js")));
  ASSERT_TRUE(QFile::link(base + QStringLiteral("/secret.html"),
                          root + QStringLiteral("/linked.html")));
  serveFromDirectory(root);

  for (const auto &[path, body] : {std::pair{QStringLiteral("/"), QByteArray("<p>on disk</p>")},
                                   std::pair{QStringLiteral("/static/js/app.js"), QByteArray("var onDisk = 1;")}}) {
    SCOPED_TRACE(path.toStdString());
    const CurlAnswer answer = curl(path);
    EXPECT_EQ(answer.body, body);
    expectWebClientFileHeaders(answer, path);
  }

  // The page names the request path, never where the server keeps its files.
  for (const QString &path :
       {QStringLiteral("/missing.html"), QStringLiteral("/static/dir.js"), QStringLiteral("/../secret.html"),
        QStringLiteral("/../web2/x.html"), QStringLiteral("/linked.html"), QStringLiteral("/robots.txt")}) {
    SCOPED_TRACE(path.toStdString());
    // Without this option curl would collapse "/../secret.html" to "/secret.html" before sending
    // it.
    const CurlAnswer answer = curl(path, {QStringLiteral("--path-as-is")});
    EXPECT_EQ(answer.status, 404);
    EXPECT_EQ(answer.body, (QStringLiteral("<html>\r\n<body>\r\nResource not found: ") + path +
                            QStringLiteral("\r\n</body>\r\n</html>\r\n"))
                               .toUtf8());
    // The root begins with base, so this rules out both paths.
    EXPECT_FALSE(answer.body.contains(base.toUtf8()));
    EXPECT_TRUE(answer.header("Content-Type").isEmpty());
  }
}

// A file that cannot be read names the request path too, not the file's place on the server.
TEST_F(WebClientFilesTest, DirectoryModeUnreadableFilePageNamesTheRequestPathOnly) {
  QTemporaryDir directory;
  const QString root = QDir(directory.path()).canonicalPath();
  const QString path = root + QStringLiteral("/locked.html");
  // A bind mount of a file needs an existing file as its target.
  writeFile(path, "");
  // Permissions do not stop root; a file that nobody may read, mounted over it, does.
  const QByteArray unreadable("/sys/bus/pci/rescan");
  // Mounting needs privileges, so an ordinary user's run skips the test here.
  if (::mount(unreadable.constData(), QFile::encodeName(path).constData(), nullptr, MS_BIND,
              nullptr) != 0) {
    GTEST_SKIP() << "cannot mount an unreadable file here";
  }
  serveFromDirectory(root);
  // The request must come before the unmount below, and the unmount before the temporary directory
  // is removed, as a mount point cannot be deleted.
  const CurlAnswer answer = curl(QStringLiteral("/locked.html"));
  ::umount2(QFile::encodeName(path).constData(), MNT_DETACH);
  EXPECT_EQ(answer.status, 500);
  EXPECT_EQ(answer.body, "<html>\r\n<body>\r\nCannot read file: /locked.html\r\n</body>\r\n</html>\r\n");
  EXPECT_FALSE(answer.body.contains(root.toUtf8()));
}

TEST_F(WebClientFilesTest, DirectoryModePageEscapesThePaths) {
  QTemporaryDir directory;
  const QString root = QDir(directory.path()).canonicalPath() + QStringLiteral("/a&b");
  ASSERT_TRUE(QDir().mkpath(root));
  serveFromDirectory(root);
  // The percent sequences are echoed as they were sent; only the bare quote needs escaping and
  // becomes &quot; in the page.
  const CurlAnswer answer = curl(QStringLiteral("/%3Cb%3E\"x.html"));
  EXPECT_EQ(answer.status, 404);
  EXPECT_EQ(answer.body, "<html>\r\n<body>\r\nResource not found: /%3Cb%3E&quot;x.html\r\n</body>\r\n</html>\r\n");
}

}  // namespace

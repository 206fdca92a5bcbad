/*
 * Gives a request access to its server and session, and serves the web client's files.
 * serveWebClient filters the path by pattern, then reads either from the web root directory, when
 * one is set, or from the WebClientSources. Both sources end in sendWebClientFile on success, but
 * their not-found answers differ: an HTML page for the directory, plain text for the other.
 * sendWebClientNotFound makes the same choice for paths that serveWebClient declined.
 */
#include "impl/MorvekHttpRequestContext.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "FileUtil.h"
#include "HttpHeaders.h"
#include "HttpRequest.h"
#include "HttpResponse.h"
#include "impl/MorvekHttpServer.h"
#include "impl/MorvekHttpSession.h"
#include "impl/WebClientSources.h"

namespace http_request_processor_impl {
namespace {

// Each "." stands for any character, as the pattern has always been written.
const QRegularExpression &servedPathPattern() {
  // Static, so the pattern is compiled once. "/" and "/js/app.js" match; "/a b.js" does not,
  // because \S+ admits no white space, and neither does "/app.png".
  static const QRegularExpression pattern(
      QStringLiteral("^/$|^\\S+.html$|^\\S+.js$|^\\S+.css$|^\\S+.ico$"));
  return pattern;
}

// The joint holds two slashes when the path starts with one; the file system takes that.
QString directoryFilePath(const QString &webRootDir, const QString &path) {
  return webRootDir + QLatin1Char('/') + path;
}

// At a separator boundary, so that a root of /srv/web does not admit /srv/web2.
bool isInside(const QString &canonicalFilePath, const QString &canonicalRoot) {
  // A canonical path is empty when the file does not exist. Without this test an empty root would
  // give the prefix "/", which every absolute path starts with.
  if (canonicalFilePath.isEmpty() || canonicalRoot.isEmpty()) {
    return false;
  }
  // A root of "/" already ends in the separator; adding another would give "//", which no
  // canonical path starts with.
  const QString prefix = canonicalRoot.endsWith(QLatin1Char('/'))
                             ? canonicalRoot
                             : canonicalRoot + QLatin1Char('/');
  return canonicalFilePath.startsWith(prefix);
}

void sendHtmlPage(HttpResponse *response, HttpResponseStatusCode status, const QString &text) {
  response->setStatusCode(status);
  response->send(htmlMessagePage(text).toUtf8());
}

// Plain text, not a page.
void sendArchiveNotFound(HttpResponse *response, const QString &path) {
  response->setStatusCode(404);
  response->send((QStringLiteral("Resource not found: ") + path).toUtf8());
}

// The request path only: where the server keeps its files is none of the visitor's business.
void sendDirectoryNotFound(HttpResponse *response, const QString &path) {
  // The path goes into an HTML page here, so its markup characters are escaped; "<b>" is shown as
  // text.
  sendHtmlPage(response, 404, QStringLiteral("Resource not found: ") + path.toHtmlEscaped());
}

// By the endings that the served-path pattern admits, so that a browser never guesses the
// type, and no other site may frame the client.
void sendWebClientFile(HttpResponse *response, const QString &path, const QByteArray &bytes) {
  // The endings carry no dot, in line with the pattern, whose "." accepts any character:
  // "/indexhtml" is admitted there and gets the HTML type here.
  static const struct {
    QLatin1StringView ending;
    QLatin1StringView type;
  } kTypes[] = {
      {QLatin1StringView("html"), QLatin1StringView("text/html; charset=utf-8")},
      {QLatin1StringView("js"), QLatin1StringView("text/javascript; charset=utf-8")},
      {QLatin1StringView("css"), QLatin1StringView("text/css; charset=utf-8")},
      {QLatin1StringView("ico"), QLatin1StringView("image/x-icon")},
  };
  for (const auto &type : kTypes) {
    if (path.endsWith(type.ending)) {
      response->setContentType(type.type);
      break;
    }
  }
  // A reference to the response's own list, so these headers must be set before send writes the
  // response.
  QList<HttpNameValuePair> &headers = response->headers();
  setHttpHeader(headers, QStringLiteral("X-Content-Type-Options"), QStringLiteral("nosniff"));
  setHttpHeader(headers, QStringLiteral("X-Frame-Options"), QStringLiteral("DENY"));
  setHttpHeader(headers, QStringLiteral("Content-Security-Policy"),
                QStringLiteral("frame-ancestors 'none'"));
  response->send(bytes);
}

}  // namespace

MorvekHttpRequestContext::MorvekHttpRequestContext(MorvekHttpServer *server, HttpRequest *request)
    : HttpRequestContext(server, request), m_morvekHttpServer(server) {}

NetworkMessageProcessor *MorvekHttpRequestContext::networkMessageProcessor() const {
  return m_morvekHttpServer->networkMessageProcessor();
}

MorvekServer *MorvekHttpRequestContext::morvekServer() const {
  return m_morvekHttpServer->morvekServer();
}

void MorvekHttpRequestContext::setAuthenticatedSession(MorvekHttpSession *session) {
  m_authenticatedSession = session;
}

bool MorvekHttpRequestContext::isAuthenticated() const {
  return !m_authenticatedSession.isNull();
}

// -1 stands for a request without a session.
qint64 MorvekHttpRequestContext::userId() const {
  return m_authenticatedSession.isNull() ? -1 : m_authenticatedSession->userId();
}

QByteArray MorvekHttpRequestContext::userSessionId() const {
  return m_authenticatedSession.isNull() ? QByteArray() : m_authenticatedSession->userSessionId();
}


// True means that an answer has been sent, be it the file, a 404 or a 500. False means that
// nothing was sent and the request still needs its answer.
bool MorvekHttpRequestContext::serveWebClient(const QString &webRootDir,
                                              WebClientSources *sources) {
  // A copy, because "/" is replaced below; a not-found answer for "/" therefore names
  // "/index.html".
  QString path = request()->path();
  if (!servedPathPattern().match(path).hasMatch()) {
    return false;
  }
  if (path == QLatin1String("/")) {
    path = QStringLiteral("/index.html");
  }
  // A configured directory replaces the sources entirely: a file missing there is answered with
  // 404, not looked up in them.
  if (!webRootDir.isEmpty()) {
    serveFileFromDirectory(path, webRootDir);
    return true;
  }
  const QByteArray bytes = sources->file(path);
  // An empty result counts as not found, so a file without content is answered with 404 here,
  // whereas the directory branch serves it.
  if (bytes.isEmpty()) {
    sendArchiveNotFound(response(), path);
    return true;
  }
  sendWebClientFile(response(), path, bytes);
  return true;
}

void MorvekHttpRequestContext::sendWebClientNotFound(const QString &webRootDir) {
  const QString &path = request()->path();
  if (webRootDir.isEmpty()) {
    sendArchiveNotFound(response(), path);
    return;
  }
  sendDirectoryNotFound(response(), path);
}

void MorvekHttpRequestContext::serveFileFromDirectory(const QString &path,
                                                      const QString &webRootDir) {
  const QFileInfo fileInfo(directoryFilePath(webRootDir, path));
  const QString absoluteFilePath = fileInfo.absoluteFilePath();
  // canonicalFilePath resolves ".." and symbolic links before the comparison. With a root of
  // /srv/web, "/../x.js" becomes /srv/x.js and is refused, as is a link in the root that leads
  // outside it. Both cases get the same answer as a missing file.
  if (!fileInfo.isFile() ||
      !isInside(fileInfo.canonicalFilePath(), QFileInfo(webRootDir).canonicalFilePath())) {
    sendDirectoryNotFound(response(), path);
    return;
  }
  QByteArray bytes;
  // The file exists at this point, so a failed read, for example for lack of permission, is a 500
  // and not a 404.
  if (!FileUtil::readAll(absoluteFilePath, &bytes)) {
    // The request path only, as for the not-found page.
    sendHtmlPage(response(), 500, QStringLiteral("Cannot read file: ") + path.toHtmlEscaped());
    return;
  }
  sendWebClientFile(response(), path, bytes);
}

}  // namespace http_request_processor_impl

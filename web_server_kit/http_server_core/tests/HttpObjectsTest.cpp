/*
 * Checks header lists, cookies, status codes, methods, path parts and the response object in
 * memory, with no listener or client connection. Many checks run a table of inputs against exact
 * results, and SCOPED_TRACE names the row that failed. The response tests go through
 * ContextFixture and watch the header list, the body device and the context's responseReady
 * signal. Where log messages matter, a LogCapture is created before the calls it has to observe.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QTemporaryDir>

#include "HttpCookie.h"
#include "HttpHeaders.h"
#include "HttpRequestContext.h"
#include "HttpResponse.h"
#include "HttpServer.h"
#include "LogCapture.h"
#include "impl/HttpRequestImpl.h"

namespace {

using Headers = QList<HttpNameValuePair>;

HttpNameValuePair pair(const char *name, const char *value) {
  return HttpNameValuePair(QString::fromUtf8(name), QString::fromUtf8(value));
}

// A context on a request read from nowhere, owned by the test.
struct ContextFixture {
  // Declared before context, because members are initialized in this order and context is given
  // this server's address.
  HttpServer server;
  HttpRequestContext *context = new HttpRequestContext(&server, new http_server_core_impl::HttpRequestImpl(nullptr));
  HttpResponse *response() const { return context->response(); }
};

TEST(HttpObjectsTest, HeaderListsCompareNamesWithoutCaseAndTakeTheFirst) {
  Headers headers{pair("content-type", "text/plain"), pair("X-A", "1"), pair("x-a", "2")};
  EXPECT_EQ(findHttpHeaderValue(headers, QStringLiteral("X-a")), QStringLiteral("1"));
  EXPECT_TRUE(hasHttpHeader(headers, QStringLiteral("CONTENT-TYPE")));
  EXPECT_EQ(findHttpHeaderValue(headers, QStringLiteral("Missing")), QString());

  // Setting removes the old entry whatever its case and appends the new one, so Content-Type moves
  // from first place to last and takes the new spelling.
  setHttpHeader(headers, QStringLiteral("Content-Type"), QStringLiteral("text/html"));
  EXPECT_EQ(headers, (Headers{pair("X-A", "1"), pair("x-a", "2"), pair("Content-Type", "text/html")}));
  // One removal takes out both X-A and x-a.
  removeHttpHeader(headers, QStringLiteral("X-A"));
  EXPECT_EQ(headers, (Headers{pair("Content-Type", "text/html")}));
  // Adding keeps entries of the same name apart and in order, which Set-Cookie needs: each cookie
  // goes out on its own line.
  addHttpHeader(headers, QStringLiteral("Set-Cookie"), QStringLiteral("a=1;"));
  addHttpHeader(headers, QStringLiteral("Set-Cookie"), QStringLiteral("b=2;"));
  EXPECT_EQ(httpHeadersToByteArray(headers),
            QByteArray("Content-Type: text/html\r\nSet-Cookie: a=1;\r\nSet-Cookie: b=2;\r\n"));

  // Query names, unlike header names, are compared with their case: "A" skips the pair "a" and
  // finds the second one.
  const Headers query{pair("a", "1"), pair("A", "2")};
  EXPECT_EQ(findHttpQueryItem(query, QStringLiteral("A")), pair("A", "2"));
  EXPECT_TRUE(findHttpQueryItem(query, QStringLiteral("b")).isNull());
  EXPECT_FALSE(hasHttpQueryItem(query, QStringLiteral("b")));
}

TEST(HttpObjectsTest, ContentLengthAndBoundary) {
  // Spaces around the number and a sign are accepted. -1 means missing or unreadable, while -5
  // comes back as it is, so a caller has to deal with negative lengths itself.
  const struct {
    const char *value;
    qint64 length;
  } lengths[] = {{"12", 12}, {" 12 ", 12}, {"+7", 7}, {"-5", -5}, {"12abc", -1}, {"", -1}};
  for (const auto &row : lengths) {
    SCOPED_TRACE(row.value);
    EXPECT_EQ(findHttpHeaderContentLength({pair("Content-Length", row.value)}), row.length);
  }
  EXPECT_EQ(findHttpHeaderContentLength({}), -1);
  // With two different lengths the first one counts, here 3 and not 9.
  EXPECT_EQ(findHttpHeaderContentLength({pair("Content-Length", "3"), pair("content-length", "9")}), 3);

  // The type and the parameter name match in any case, but the semicolon is required. Quotes stay
  // part of the boundary, so "abc" in quotes gives five bytes.
  const struct {
    const char *contentType;
    QByteArray boundary;
  } boundaries[] = {
      {"multipart/form-data; boundary=abc", "abc"},
      {"MULTIPART/Form-Data; BOUNDARY=abc", "abc"},
      {"multipart/form-data boundary=abc", ""},
      {"multipart/form-data; boundary=\"abc\"", "\"abc\""},
      {"multipart/form-data;", ""},
      {"text/plain; boundary=abc", ""},
  };
  for (const auto &row : boundaries) {
    SCOPED_TRACE(row.contentType);
    const Headers headers{pair("Content-Type", row.contentType)};
    EXPECT_EQ(findHttpMultipartBoundary(headers), row.boundary);
    // A multipart type without a usable boundary does not count as multipart form data.
    EXPECT_EQ(isHttpMultipartFormData(headers), !row.boundary.isEmpty());
  }
}

TEST(HttpObjectsTest, ReasonPhrases) {
  // Codes without a phrase of their own fall back to the phrase of their hundred: 418 and 451 give
  // "Client-Error", 599 gives "Server-Error".
  const struct {
    int code;
    const char *phrase;
  } rows[] = {{200, "OK"}, {206, "Partial Content"}, {303, "See Other"}, {306, "Redirection"},
              {408, "Request Time-out"}, {414, "Request-URI Too Large"},
              {416, "Requested range not satisfiable"}, {418, "Client-Error"}, {429, "Too Many Requests"},
              {451, "Client-Error"}, {504, "Gateway Time-out"}, {505, "HTTP Version not supported"},
              {599, "Server-Error"}, {150, "Informational"}, {299, "Success"}};
  // Created before the loop, so the emptiness check below covers every row.
  test_support::LogCapture capture;
  for (const auto &row : rows) {
    SCOPED_TRACE(row.code);
    EXPECT_EQ(HttpResponseStatusCode(row.code).reasonPhrase(), QString::fromUtf8(row.phrase));
  }
  EXPECT_TRUE(capture.isEmpty());
  // 600 lies outside the known classes: the phrase is the bare number, and one critical message is
  // logged.
  EXPECT_EQ(HttpResponseStatusCode(600).reasonPhrase(), QStringLiteral("600"));
  EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{QStringLiteral("Unexpected m_value: 600")});
}

TEST(HttpObjectsTest, MethodsAndPathParts) {
  HttpRequestMethod method = HttpRequestMethod::Post;
  for (const char *word : {"Get", "GET", "get", "gEt"}) {
    EXPECT_TRUE(HttpRequest::parseMethod(QString::fromUtf8(word), &method));
    EXPECT_EQ(method, HttpRequestMethod::Get);
  }
  EXPECT_TRUE(HttpRequest::parseMethod(QStringLiteral("PATCH"), &method));
  EXPECT_EQ(method, HttpRequestMethod::Patch);
  // A word that is not recognized returns false and leaves the output alone, so Patch from the
  // call before is still there.
  EXPECT_FALSE(HttpRequest::parseMethod(QStringLiteral("PROPFIND"), &method));
  EXPECT_EQ(method, HttpRequestMethod::Patch);

  http_server_core_impl::HttpRequestImpl request(nullptr);
  // The empty part between the two slashes is not counted: api is 0, v1 is 1, rooms is 2, 42 is 3
  // and messages is 4. The query adds no part, so index 5 is past the end.
  request.setTarget(QStringLiteral("/api/v1/rooms//42/messages?x=7"));
  qint64 value = -9;
  EXPECT_TRUE(request.pathPartAsInt64(3, &value));
  EXPECT_EQ(value, 42);
  // Set to a value that no part holds, so that the last check shows the three failed calls wrote
  // nothing.
  value = -9;
  EXPECT_FALSE(request.pathPartAsInt64(4, &value));  // "messages"
  EXPECT_FALSE(request.pathPartAsInt64(5, &value));
  EXPECT_FALSE(request.pathPartAsInt64(-1, &value));
  EXPECT_EQ(value, -9);
}

TEST(HttpObjectsTest, CookiesInAndOut) {
  // A piece counts only with exactly one equals sign, which drops "token=abc==" and "flag". Names
  // and values are trimmed, quotes and percent escapes stay as sent, and a repeated name is kept
  // twice.
  const struct {
    const char *header;
    QList<QPair<QString, QString>> cookies;
  } rows[] = {
      {"a=1; SessionId=0f", {{"a", "1"}, {"SessionId", "0f"}}},
      {"token=abc==; flag; b = 2 ", {{"b", "2"}}},
      {";;;", {}},
      {"a=\"q%20\"; a=2", {{"a", "\"q%20\""}, {"a", "2"}}},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.header);
    QList<QPair<QString, QString>> parsed;
    for (const HttpCookie &cookie : parseHttpCookies({pair("Cookie", row.header)})) {
      parsed.append({cookie.name(), cookie.value()});
    }
    EXPECT_EQ(parsed, row.cookies);
  }

  // A cookie without a name gives no header value at all.
  EXPECT_EQ(HttpCookie().toSetCookieValue(), QString());
  EXPECT_EQ(HttpCookie(QStringLiteral("a"), QStringLiteral("1")).toSetCookieValue(), QStringLiteral("a=1;"));
  HttpCookie full(QStringLiteral("n"), QStringLiteral("v"));
  full.setPath(QStringLiteral("/"));
  // Given in UTC, so the expected GMT text shows the same hour, 07:08:09.
  full.setExpires(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9), Qt::UTC));
  full.setDomain(QStringLiteral("example.org"));
  full.setMaxAge(60);
  full.setSecure(true);
  full.setHttpOnly(true);
  full.setSameSite(QStringLiteral("Strict"));
  EXPECT_EQ(full.toSetCookieValue(),
            QStringLiteral("n=v;Path=/;Expires=Tue, 05 Mar 2024 07:08:09 GMT;Domain=example.org;Max-Age=60;"
                           "Secure;HttpOnly;SameSite=Strict;"));
}

TEST(HttpObjectsTest, NewResponseAndItsSenders) {
  ContextFixture fixture;
  HttpResponse *response = fixture.response();
  EXPECT_EQ(response->statusCode(), HttpResponseStatusCode(200));
  EXPECT_EQ(response->headers(), (Headers{pair("Connection", "keep-alive")}));
  EXPECT_EQ(response->body(), nullptr);
  EXPECT_EQ(response->statusLine(), QByteArray("HTTP/1.1 200 OK"));

  int ready = 0;
  // Counts the signals from here to the end of the test; the exact total shows which calls finish
  // a response.
  QObject::connect(fixture.context, &HttpRequestContext::responseReady, [&ready] { ++ready; });
  response->addCookie(HttpCookie(QStringLiteral("a"), QStringLiteral("1")));
  response->addCookie(HttpCookie(QStringLiteral("b"), QStringLiteral("2")));
  EXPECT_EQ(response->headers().count(pair("Set-Cookie", "a=1;")), 1);
  EXPECT_EQ(response->headers().count(pair("Set-Cookie", "b=2;")), 1);

  // 200 is no redirect, so it is replaced by 303; the 301 below is one and is kept.
  response->setLocation(QStringLiteral("/x"), 200);
  EXPECT_EQ(response->statusCode().value(), 303);
  response->setLocation(QStringLiteral("/y"), 301);
  EXPECT_EQ(response->statusCode().value(), 301);
  // Lookup takes the first match, so finding /y shows that the second call replaced /x instead of
  // adding to it.
  EXPECT_EQ(findHttpHeaderValue(response->headers(), QStringLiteral("Location")), QStringLiteral("/y"));
  response->sendStatus(404);
  response->send("abc");
  // Six calls have changed the response by now but only four signals came: two redirects, one
  // status and one body, with none for the cookies.
  EXPECT_EQ(ready, 4);
  ASSERT_NE(response->body(), nullptr);
  EXPECT_EQ(response->body()->readAll(), QByteArray("abc"));

  // The cast picks the device overload. A null device raises no signal.
  response->setMessageBody(static_cast<QIODevice *>(nullptr));
  EXPECT_EQ(ready, 4);
}

TEST(HttpObjectsTest, FileBodiesOfOctetStreamsGetAnETag) {
  QTemporaryDir dir;
  QFile source(dir.filePath(QStringLiteral("f.bin")));
  ASSERT_TRUE(source.open(QIODevice::WriteOnly));
  source.write(QByteArray(10, 'x'));
  // Closing flushes the ten bytes, so the files opened below see them.
  source.close();

  ContextFixture fixture;
  auto *file = new QFile(source.fileName());
  ASSERT_TRUE(file->open(QIODevice::ReadOnly));
  fixture.response()->setContentType(QStringLiteral("application/octet-stream"));
  fixture.response()->setMessageBody(file);
  EXPECT_EQ(fixture.response()->body(), file);
  // The response becomes the parent of the device and so deletes it.
  EXPECT_EQ(file->parent(), fixture.response());
  const QString tag = findHttpHeaderValue(fixture.response()->headers(), QStringLiteral("ETag"));
  EXPECT_EQ(tag.size(), 40);
  EXPECT_EQ(tag, tag.toLower());

  // The two counterexamples: a file of another type and an octet stream that is no file. Neither
  // gets a tag, so both conditions are needed.
  ContextFixture other;
  auto *plain = new QFile(source.fileName());
  ASSERT_TRUE(plain->open(QIODevice::ReadOnly));
  other.response()->setContentType(QStringLiteral("text/plain"));
  other.response()->setMessageBody(plain);
  auto *buffer = new QBuffer;
  buffer->open(QIODevice::ReadOnly);
  ContextFixture third;
  third.response()->setContentType(QStringLiteral("application/octet-stream"));
  third.response()->setMessageBody(buffer);
  EXPECT_FALSE(hasHttpHeader(other.response()->headers(), QStringLiteral("ETag")));
  EXPECT_FALSE(hasHttpHeader(third.response()->headers(), QStringLiteral("ETag")));

  test_support::LogCapture capture;
  // This device is never opened, so it is refused with a log message. It must not be adopted
  // either: it lives on the stack, and a parent would delete it a second time.
  QBuffer closed;
  ContextFixture fourth;
  fourth.response()->setMessageBody(&closed);
  EXPECT_EQ(fourth.response()->body(), nullptr);
  EXPECT_EQ(closed.parent(), nullptr);
  EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{QStringLiteral("Failed to set QIODevice for Read/Write")});
}

}  // namespace

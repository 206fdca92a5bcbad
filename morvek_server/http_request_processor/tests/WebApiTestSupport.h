#pragma once

// A server with the web API in front of it, for the tests of this module: requests are either
// built in memory (FakeHttpRequest, for the authenticator and the bridge) or sent over the
// shared port with curl.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>
#include <initializer_list>
#include <memory>

#include "HttpCookie.h"
#include "HttpNameValuePair.h"
#include "HttpRequest.h"
#include "HttpRequestBody.h"
#include "MorvekServerFixture.h"
#include "NetworkMessageProcessor.h"
#include "User.h"
#include "UserDao.h"
#include "impl/HttpRequestProcessorImpl.h"

namespace web_api_test {

class FakeHttpRequestBody : public HttpRequestBody {
 public:
  FakeHttpRequestBody(const QByteArray &data, QObject *parent)
      : HttpRequestBody(parent), m_data(data) {}
  bool isComplete() const override { return true; }
  QByteArray data() const override { return m_data; }
  HttpMultipartPartDevice *part(int) const override { return nullptr; }

 private:
  QByteArray m_data;
};

// A request as the HTTP core would announce it, without a socket.
class FakeHttpRequest : public HttpRequest {
 public:
  FakeHttpRequest(HttpRequestMethod method, const QString &target,
                  const QList<HttpNameValuePair> &headers = {}, const QByteArray &body = {})
      : m_method(method),
        m_target(target),
        m_path(target.section(QLatin1Char('?'), 0, 0)),
        m_headers(headers),
        m_query(parseQuery(target)),
        m_cookies(parseHttpCookies(headers)),
        m_body(new FakeHttpRequestBody(body, this)) {}

  QTcpSocket *socket() const override { return nullptr; }
  const HttpRequestMethod &method() const override { return m_method; }
  const QString &path() const override { return m_path; }
  const QString &target() const override { return m_target; }
  const QList<HttpNameValuePair> &headers() const override { return m_headers; }
  const QList<HttpNameValuePair> &query() const override { return m_query; }
  const QList<HttpCookie> &cookies() const override { return m_cookies; }
  HttpRequestBody *body() const override { return m_body; }

 private:
  static QList<HttpNameValuePair> parseQuery(const QString &target) {
    QList<HttpNameValuePair> query;
    for (const auto &[name, value] : QUrlQuery(QUrl(target).query()).queryItems()) {
      query.append(HttpNameValuePair(name, value));
    }
    return query;
  }

  HttpRequestMethod m_method;
  QString m_target;
  QString m_path;
  QList<HttpNameValuePair> m_headers;
  QList<HttpNameValuePair> m_query;
  QList<HttpCookie> m_cookies;
  FakeHttpRequestBody *m_body;
};

// One answer as curl saw it. A connection closed without an answer has status 0.
struct CurlAnswer {
  int status = 0;
  QList<QPair<QByteArray, QByteArray>> headers;
  QByteArray body;
  // curl's exit code: 0, or another for a connection closed without an answer (52 for an
  // empty reply, 56 when it was reset).
  int exitCode = -1;

  bool closedWithoutAnswer() const { return status == 0 && exitCode != 0; }

  QByteArray header(const QByteArray &name) const;
  QJsonObject json() const;
};

// The running server with a client request processor and the web processor wired as the
// application wires them; users stored with real password hashes.
class WebApiFixture : public morvek_server_core_test::MorvekServerFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  http_request_processor_impl::HttpRequestProcessorImpl *processor() const { return m_processor; }
  NetworkMessageProcessor *networkMessageProcessor() const { return m_networkMessageProcessor; }

  qint64 addUserWithPassword(qint64 userId, const QString &userName, const QString &password,
                             UserStatus status = UserStatus::Active);
  // Alice (user 1, "alice-secret") and bob (user 2, "bob-secret"), both members of each room.
  void addAliceAndBob(std::initializer_list<qint64> sharedRoomIds);
  void setWebApiEnabled(bool enabled);

  // curl -k against the shared port; `arguments` come before the URL, which is made of the
  // scheme, the port and the target. Answers with JSON bodies are checked to repeat the status.
  CurlAnswer curl(const QString &target, const QStringList &arguments = {},
                  const QString &scheme = QStringLiteral("https"));
  // The same curl, started and left running; it prints the answer with its headers.
  std::unique_ptr<QProcess> startCurl(const QString &target, const QStringList &arguments = {},
                                      const QString &scheme = QStringLiteral("https"));

 private:
  NetworkMessageProcessor *m_networkMessageProcessor = nullptr;
  http_request_processor_impl::HttpRequestProcessorImpl *m_processor = nullptr;
};

inline QJsonObject parsed(const char *json) { return QJsonDocument::fromJson(json).object(); }

// "Basic " and the Base64 form of user:password.
QString basicAuthorization(const QString &userName, const QString &password);

}  // namespace web_api_test

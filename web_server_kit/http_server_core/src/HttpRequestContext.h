#pragma once

#include <QObject>
#include <QPointer>

class HttpRequest;
class HttpResponse;
class HttpServer;
class HttpSession;

// One request with its response, announced by HttpServer::httpRequest. The application answers
// by making the response emit responseReady; the core then writes it and deletes the context
// with its request and response. Subclasses add per-request state.
class HttpRequestContext : public QObject {
  Q_OBJECT

 public:
  // The server is the initial parent; the context becomes the request's parent.
  HttpRequestContext(QObject *server, HttpRequest *request);

  HttpServer *server() const { return m_server; }
  HttpRequest *request() const { return m_request; }
  HttpResponse *response() const { return m_response; }
  // The request's session, found or created on the first call and cached for this request.
  HttpSession *session();
  // Whether the request came on a QSslSocket object, encrypted or not.
  bool isSecure() const;
  // Whether the request came over TLS.
  bool isEncrypted() const;

 signals:
  void responseReady();

 private:
  HttpServer *m_server;
  HttpRequest *m_request;
  HttpResponse *m_response;
  QPointer<HttpSession> m_session;
};

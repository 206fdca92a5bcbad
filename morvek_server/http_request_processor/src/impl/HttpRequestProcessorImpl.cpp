/*
 * Takes the HTTP and WebSocket connections handed in and decides who answers each request. Plain
 * connections go to m_httpServer, whose httpRequest signal leads to processRequest; that settles
 * the host, the redirect to HTTPS and OPTIONS, then sends API paths to dispatchApiRequest and the
 * rest to the web client. dispatchApiRequest finds a handler by route, applies the web API switch
 * and, where the handler asks for it, authenticates before calling it. WebSocket upgrades bypass
 * all this and go, once checked, to m_webSocketServer.
 */
#include "impl/HttpRequestProcessorImpl.h"

#include <QDebug>
#include <QSslSocket>
#include <QTcpSocket>

#include "Engine.h"
#include "HttpHeaders.h"
#include "HttpRequest.h"
#include "HttpResponse.h"
#include "LogFloodLimit.h"
#include "MorvekServer.h"
#include "ServerPropertyEngine.h"
#include "WebClientOptions.h"
#include "impl/HttpRequestHandler.h"
#include "impl/HttpRoute.h"
#include "impl/JsonResponse.h"
#include "impl/MorvekHttpRequestContext.h"
#include "impl/MorvekHttpServer.h"
#include "impl/MorvekHttpSession.h"
#include "impl/RequestOrigin.h"
#include "impl/UserAuthenticator.h"
#include "impl/WebClientSources.h"
#include "impl/WebSocketHandshakeCheck.h"
#include "impl/WebSocketServer.h"
#include "impl/handlers/DeleteAttachmentJsonRequestHandler.h"
#include "impl/handlers/DeleteTextMessageJsonRequestHandler.h"
#include "impl/handlers/GetAttachmentJsonRequestHandler.h"
#include "impl/handlers/GetCommentsJsonRequestHandler.h"
#include "impl/handlers/GetPushNotificationPayloadJsonRequestHandler.h"
#include "impl/handlers/GetRoomAvatarJsonRequestHandler.h"
#include "impl/handlers/GetRoomPermissionsJsonRequestHandler.h"
#include "impl/handlers/GetRoomsJsonRequestHandler.h"
#include "impl/handlers/GetServerHealthJsonRequestHandler.h"
#include "impl/handlers/GetStatusJsonRequestHandler.h"
#include "impl/handlers/GetTextMessagesJsonRequestHandler.h"
#include "impl/handlers/GetUserAvatarJsonRequestHandler.h"
#include "impl/handlers/GetUsersJsonRequestHandler.h"
#include "impl/handlers/PostAttachFileJsonRequestHandler.h"
#include "impl/handlers/PostCommentJsonRequestHandler.h"
#include "impl/handlers/PostLoginJsonRequestHandler.h"
#include "impl/handlers/PostLogoutJsonRequestHandler.h"
#include "impl/handlers/PostRoomsJsonRequestHandler.h"
#include "impl/handlers/PostTextMessageToRoomJsonRequestHandler.h"
#include "impl/handlers/PostTextMessageToUserJsonRequestHandler.h"
#include "impl/handlers/ReadTextMessageJsonRequestHandler.h"
#include "impl/handlers/ShareFilesJsonRequestHandler.h"

namespace http_request_processor_impl {
namespace {

// Makes one instance of each listed type. The fold over the comma operator runs left to right, so
// the vector keeps the order of the template arguments, on which findHandler relies.
template <typename... Handlers>
std::vector<std::unique_ptr<HttpRequestHandler>> makeHandlers() {
  // Filled by push_back because an initializer list would have to copy its elements, which
  // unique_ptr does not allow.
  std::vector<std::unique_ptr<HttpRequestHandler>> handlers;
  (handlers.push_back(std::make_unique<Handlers>()), ...);
  return handlers;
}

// Selects the methods that need the origin check; the others, such as Options, fall to the
// default.
bool isStateChanging(HttpRequestMethod method) {
  switch (method.value()) {
    case HttpRequestMethod::Post:
    case HttpRequestMethod::Put:
    case HttpRequestMethod::Patch:
    case HttpRequestMethod::Delete:
      return true;
    default:
      return false;
  }
}

// A browser adds the login cookie to requests that pages of other origins of the same site
// make, so a state-changing request with the cookie must come from the server's own origin.
// Without an "Origin" header the request is not a browser's cross-origin one.
bool isRefusedCrossOrigin(MorvekHttpRequestContext *context) {
  const HttpRequest *request = context->request();
  if (!isStateChanging(request->method())) {
    return false;
  }
  const QString origin = findHttpHeaderValue(request->headers(), QStringLiteral("Origin"));
  if (origin.isEmpty()) {
    return false;
  }
  // An origin includes its scheme, so the expected one is taken from whether this connection is
  // encrypted.
  const QString ownScheme =
      context->isEncrypted() ? QStringLiteral("https") : QStringLiteral("http");
  if (isSameOrigin(origin, ownScheme,
                   findHttpHeaderValue(request->headers(), QStringLiteral("host")))) {
    return false;
  }
  // Static, so that all requests share one limit and a flood of refusals cannot fill the log. The
  // request is refused whether or not the line is written.
  static LogFloodLimit s_limit;
  if (const LogFloodLimit::Admission admission = s_limit.admit()) {
    qWarning().noquote() << "Refused a cross-origin" << request->method().name().toUpper()
                         << request->path() << "with the session cookie from Origin" << origin
                         << admission;
  }
  return true;
}

}  // namespace

HttpRequestProcessorImpl::HttpRequestProcessorImpl(MorvekServer *server,
                                                   NetworkMessageProcessor *networkMessageProcessor,
                                                   const QString &webRootDir, QObject *parent)
    : HttpRequestProcessor(parent),
      m_server(server),
      m_networkMessageProcessor(networkMessageProcessor),
      m_webRootDir(webRootDir),
      m_httpServer(new MorvekHttpServer(server, networkMessageProcessor, this)),
      m_userAuthenticator(new UserAuthenticator(server, this)),
      m_webSocketServer(new WebSocketServer(server, this)),
      m_webClientSources(new WebClientSources(this)),
      // The dispatch order: the first handler whose route matches takes the request.
      m_handlers(makeHandlers<
                 ShareFilesJsonRequestHandler, PostLoginJsonRequestHandler,
                 GetServerHealthJsonRequestHandler, GetRoomsJsonRequestHandler,
                 GetUsersJsonRequestHandler, PostTextMessageToRoomJsonRequestHandler,
                 PostTextMessageToUserJsonRequestHandler, GetTextMessagesJsonRequestHandler,
                 DeleteTextMessageJsonRequestHandler, ReadTextMessageJsonRequestHandler,
                 PostLogoutJsonRequestHandler, GetStatusJsonRequestHandler,
                 GetAttachmentJsonRequestHandler, GetUserAvatarJsonRequestHandler,
                 GetCommentsJsonRequestHandler, PostCommentJsonRequestHandler,
                 GetRoomAvatarJsonRequestHandler, PostAttachFileJsonRequestHandler,
                 DeleteAttachmentJsonRequestHandler, GetRoomPermissionsJsonRequestHandler,
                 GetPushNotificationPayloadJsonRequestHandler, PostRoomsJsonRequestHandler>()) {
  // The processor can be built without a server, but API and web client requests need one, because
  // their switches are read through m_server.
  if (server != nullptr) {
    m_httpServer->setMultipartTemporaryDirectory(server->args().m_uploadTemporaryDirPath);
  }
  connect(m_httpServer, &HttpServer::httpRequest, this,
          &HttpRequestProcessorImpl::processRequest);
}

HttpRequestProcessorImpl::~HttpRequestProcessorImpl() {
  // A destructor body runs before the QObject base deletes the children, so the HTTP server can
  // still be asked here.
  qInfo() << "HTTP sessions at stop:" << m_httpServer->sessionCount();
}

void HttpRequestProcessorImpl::setMaxHttpSessionCount(qsizetype maxCount) {
  m_httpServer->setMaxSessionCount(maxCount);
}

void HttpRequestProcessorImpl::handleHttpConnection(QTcpSocket *tcpSocket) {
  m_httpServer->handleIncomingConnection(tcpSocket);
}

void HttpRequestProcessorImpl::handleWebSocketConnection(QTcpSocket *tcpSocket) {
  // The shared port hands an upgrade over once its whole header block is buffered; a request
  // that Qt would not upgrade is answered here, where Qt would stay silent.
  const QByteArray buffered = tcpSocket->peek(tcpSocket->bytesAvailable());
  // The bytes were only peeked at, so the WebSocket server can still read the whole handshake from
  // the socket. The check below gets the header block with its closing empty line: with the mark
  // at offset 200 it sees the first 204 bytes, and without a mark everything that is buffered.
  const qsizetype headerEnd = buffered.indexOf("\r\n\r\n");
  QByteArray reason;
  const QByteArray refusal = webSocketHandshakeRefusal(
      QByteArrayView(buffered).first(headerEnd < 0 ? buffered.size() : headerEnd + 4), &reason);
  // An empty refusal means that the upgrade may go on, and the untouched socket is handed over.
  if (refusal.isEmpty()) {
    m_webSocketServer->takeConnection(tcpSocket);
    return;
  }
  static LogFloodLimit s_refusedUpgradeLog;
  if (const LogFloodLimit::Admission admission = s_refusedUpgradeLog.admit()) {
    qDebug() << "WebSocket upgrade refused:" << reason.constData() << admission;
  }
  // A refused socket stays with the processor as its child and deletes itself on disconnect, so it
  // must be connected before the disconnect is asked for below.
  tcpSocket->setParent(this);
  connect(tcpSocket, &QAbstractSocket::disconnected, tcpSocket, &QObject::deleteLater);
  // The request is discarded first, since closing a TCP connection with unread input can reset it
  // and lose the answer on its way.
  tcpSocket->skip(tcpSocket->bytesAvailable());
  tcpSocket->write(refusal);
  // Leaves once the answer has been written.
  tcpSocket->disconnectFromHost();
  // A socket that was already unconnected may have sent its disconnected signal before the connect
  // above. Calling deleteLater a second time does no harm.
  if (tcpSocket->state() == QAbstractSocket::UnconnectedState) {
    tcpSocket->deleteLater();
  }
}

const HttpRequestHandler *HttpRequestProcessorImpl::findHandler(HttpRequestMethod method,
                                                                const QString &path) const {
  // Method and path must both match, so a known path with the wrong method also gives null. The
  // returned handler belongs to m_handlers and lives as long as the processor, which lets a
  // delayed authentication answer still use it.
  for (const std::unique_ptr<HttpRequestHandler> &handler : m_handlers) {
    if (handler->route().matches(method, path)) {
      return handler.get();
    }
  }
  return nullptr;
}

void HttpRequestProcessorImpl::abortRequest(HttpRequestContext *context) {
  QTcpSocket *socket = context->request()->socket();
  if (socket == nullptr) {
    qCritical() << "HttpRequestContext socket is NULL";
    return;
  }
  // Drops the connection at once along with unsent data, so the client gets no HTTP answer at all.
  socket->abort();
}

void HttpRequestProcessorImpl::processRequest(HttpRequestContext *httpContext) {
  // The cast is unchecked and relies on m_httpServer making contexts of this type.
  auto *context = static_cast<MorvekHttpRequestContext *>(httpContext);
  const HttpRequest *request = context->request();
  HttpResponse *response = context->response();
  const QString host = findHttpHeaderValue(request->headers(), QStringLiteral("host"));
  // The redirect below and the later origin check both build on this header.
  if (host.isEmpty()) {
    response->sendStatus(400);
    return;
  }
  // The target is kept, so the client lands on the same path and query. The 301 is permanent, and
  // browsers may remember it.
  if (context->isSecure() && !context->isEncrypted()) {
    response->setLocation(QStringLiteral("https://") + host + request->target(), 301);
    return;
  }
  setCommonHeaders(response);
  // Answered before the switches and the authentication, because a browser sends its CORS
  // preflight without credentials.
  if (request->method() == HttpRequestMethod::Options) {
    response->sendStatus(200);
    return;
  }
  // The prefix ends before the version number, so an API path of an unknown version also reaches
  // the dispatcher and fails there for want of a route, instead of being looked up as a web client
  // file.
  if (request->path().startsWith(QLatin1String("/api/v"))) {
    dispatchApiRequest(context);
    return;
  }
  // Read on every request, so that a change of the switch takes effect with the next one.
  if (!m_server->engine()->serverPropertyEngine()->webClientOptions().isWebClientEnabled()) {
    abortRequest(context);
    return;
  }
  // A path the web client does not serve gets the same not-found answer as a missing file.
  if (!context->serveWebClient(m_webRootDir, m_webClientSources)) {
    context->sendWebClientNotFound(m_webRootDir);
  }
}

void HttpRequestProcessorImpl::dispatchApiRequest(MorvekHttpRequestContext *context) {
  // Read on every request, so that a change of the switch takes effect with the next one.
  const bool isWebApiEnabled =
      m_server->engine()->serverPropertyEngine()->webClientOptions().isWebApiEnabled();
  const HttpRequest *request = context->request();
  // Set before a handler runs, so one that answers with something other than JSON has to replace
  // it.
  context->response()->setContentType(QStringLiteral("application/json"));
  const HttpRequestHandler *handler = findHandler(request->method(), request->path());
  // While the API is off, an unknown path is dropped just like a governed route, so a client
  // cannot tell the two apart; while it is on, the path gets a 400.
  if (handler == nullptr) {
    if (isWebApiEnabled) {
      JsonResponse::badRequest(QStringLiteral("Wrong request path")).send(context->response());
    } else {
      abortRequest(context);
    }
    return;
  }
  // A handler that is not governed by the switch stays reachable while the API is off.
  if (!isWebApiEnabled && handler->isGovernedByWebApiSwitch()) {
    abortRequest(context);
    return;
  }
  if (!handler->requiresAuthentication()) {
    handler->handle(context);
    return;
  }
  // Basic credentials answer later, off the main thread; a context that has gone by then (its
  // client left) takes the answer with it.
  m_userAuthenticator->authenticate(
      *request, context, [context, handler](const UserAuthenticationResult &result) {
        if (!result.isOk()) {
          result.sendError(context->response());
          return;
        }
        // Checked only now because the authentication result tells whether the cookie identified
        // the user; requests authenticated in another way skip the origin check.
        if (result.isByCookie() && isRefusedCrossOrigin(context)) {
          JsonResponse(403, QStringLiteral("Cross-origin request refused"))
              .send(context->response());
          return;
        }
        // The identity is stored in the session and the context before the handler is called,
        // since handle expects to find the user there.
        auto *session = static_cast<MorvekHttpSession *>(context->session());
        session->setUserId(result.user().userId());
        session->setUserSessionId(result.userSessionId());
        context->setAuthenticatedSession(session);
        handler->handle(context);
      });
}

}  // namespace http_request_processor_impl

/*
 * Picks a set of sessions by the request's flag and asks the push sender for one test push per
 * session. The response is built after the loop with a default ResponseError, whatever becomes of
 * the pushes.
 */
#include "impl/TestPushNotificationRequestHandler.h"

#include "MorvekServer.h"
#include "PushNotificationSender.h"
#include "UserSession.h"
#include "UserSessionPool.h"

namespace network_message_processor_impl {

TestPushNotificationRequestHandler::TestPushNotificationRequestHandler(
    const client_server_protocol::TestPushNotificationRequest &request)
    : m_request(request) {}

client_server_protocol::Response *TestPushNotificationRequestHandler::handle() {
  UserSessionPool *pool = m_server->userSessionPool();
  // Without the flag only sessions of the requesting user are taken, and an empty list simply
  // sends nothing.
  const QList<UserSession *> sessions = m_request.isForAllLiveSessions()
                                            ? pool->allUserSessions()
                                            : pool->userSessionsByUserId(m_userId);
  PushNotificationSender *sender = m_server->pushNotificationSender();
  for (const UserSession *session : sessions) {
    sender->sendTestPush(session->pushNotificationTarget());
  }
  return new client_server_protocol::TestPushNotificationResponse(
      m_request.requestId(), client_server_protocol::ResponseError());
}

}  // namespace network_message_processor_impl

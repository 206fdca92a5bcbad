#include "impl/StartCallRequestHandler.h"

#include <QDebug>
#include <algorithm>

#include "Engine.h"
#include "MorvekServer.h"
#include "PushNotificationSender.h"
#include "TcpConnection.h"
#include "TcpConnectionLookUps.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "UserToRoomRelationEngine.h"
#include "call/CallEndedEvent.h"
#include "call/IncomingCallEvent.h"
#include "call/StartCallResponse.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {
namespace {

// Both sets ascending, so the results are too.
FlatSet<qint64> intersection(const FlatSet<qint64> &a, const FlatSet<qint64> &b) {
  QList<qint64> result;
  std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(result));
  return FlatSet<qint64>(result);
}

FlatSet<qint64> difference(const FlatSet<qint64> &a, const FlatSet<qint64> &b) {
  QList<qint64> result;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(result));
  return FlatSet<qint64>(result);
}

}  // namespace

StartCallRequestHandler::StartCallRequestHandler(const StartCallRequest &request)
    : m_request(request) {}

Response *StartCallRequestHandler::handle() {
  const FlatSet<qint64> memberIds =
      m_server->engine()->userToRoomRelationEngine()->userIdsByRoomId(m_request.roomId());
  FlatSet<qint64> validCallees = intersection(m_request.calleeUserIds(), memberIds);
  FlatSet<qint64> wrongCallees = difference(m_request.calleeUserIds(), memberIds);
  if (validCallees.remove(m_userId)) {
    wrongCallees.insert(m_userId);
  }
  sendCalleeIsWrongErrors(wrongCallees);
  for (const qint64 calleeUserId : validCallees) {
    sendIncomingCallEvent(calleeUserId);
  }
  return new StartCallResponse(m_request.requestId(), ResponseError());
}

void StartCallRequestHandler::sendCalleeIsWrongErrors(const FlatSet<qint64> &calleeUserIds) const {
  for (const qint64 calleeUserId : calleeUserIds) {
    const CallEndedEvent event(m_request.roomId(), calleeUserId,
                               CallEndReason::CalleeIsWrongError, m_userId);
    sendToClient(event);
    qDebug().noquote() << "Sent:" << event.toString();
  }
}

void StartCallRequestHandler::sendIncomingCallEvent(qint64 calleeUserId) const {
  const QList<UserSession *> sessions =
      m_server->userSessionPool()->userSessionsByUserId(calleeUserId);
  if (sessions.isEmpty()) {
    const CallEndedEvent event(m_request.roomId(), calleeUserId,
                               CallEndReason::CalleeIsNotLoggedInError, m_userId);
    sendToClient(event);
    qDebug().noquote() << "Sent:" << event.toString();
    return;
  }
  for (UserSession *session : sessions) {
    sendIncomingCallEvent(session);
  }
}

void StartCallRequestHandler::sendIncomingCallEvent(UserSession *calleeSession) const {
  TcpConnection *connection = tcpConnectionByUserSessionId(m_server, calleeSession->userSessionId());
  if (connection == nullptr) {
    // A mobile session kept only for push.
    sendVoIPPushNotification(calleeSession);
    return;
  }
  const IncomingCallEvent event(m_request.roomId(), m_userId);
  connection->sendToClient(event);
  qDebug().noquote() << "Sent:" << event.toString();
}

void StartCallRequestHandler::sendVoIPPushNotification(UserSession *calleeSession) const {
  if (calleeSession->voIpPushDeviceToken().isEmpty()) {
    qCritical() << "voIpDeviceToken is empty";
    return;
  }
  m_server->pushNotificationSender()->sendVoIpCallPush(m_request.roomId(), m_userId,
                                                       calleeSession->pushNotificationTarget());
  qDebug().nospace().noquote() << "Sent VoIP push to user " << calleeSession->userId()
                               << " for incoming call from user " << m_userId << " in room "
                               << m_request.roomId();
}

}  // namespace network_message_processor_impl

/*
 * Sorts the requested callees into valid and wrong ones, reports the wrong ones to the caller and
 * rings the rest session by session. A session with a TCP connection gets an IncomingCallEvent,
 * and one without gets a VoIP push if it has a device token. Trouble with a single callee travels
 * to the caller as a CallEndedEvent, not in the StartCallResponse. ItemLogLimit gates only the log
 * lines and has no effect on what is sent.
 */
#include "impl/StartCallRequestHandler.h"

#include <QDebug>

#include "Engine.h"
#include "ItemLogLimit.h"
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

StartCallRequestHandler::StartCallRequestHandler(const StartCallRequest &request)
    : m_request(request) {}

Response *StartCallRequestHandler::handle() {
  const FlatSet<qint64> memberIds =
      m_server->engine()->userToRoomRelationEngine()->userIdsByRoomId(m_request.roomId());
  // The caller cannot call itself; anyone outside the room is no callee either.
  FlatSet<qint64> validCallees;
  FlatSet<qint64> wrongCallees;
  for (const qint64 calleeUserId : m_request.calleeUserIds()) {
    // With caller 5, room members 5 and 7, and callees 5, 7 and 9, only 7 is valid: 5 fails the
    // first test and 9 the second.
    const bool isValid = calleeUserId != m_userId && memberIds.contains(calleeUserId);
    (isValid ? validCallees : wrongCallees).insert(calleeUserId);
  }
  sendCalleeIsWrongErrors(wrongCallees);
  for (const qint64 calleeUserId : validCallees) {
    sendIncomingCallEvent(calleeUserId);
  }
  // The response carries a default ResponseError even if no callee could be rung, because those
  // outcomes have already gone out as events.
  return new StartCallResponse(m_request.requestId(), ResponseError());
}

void StartCallRequestHandler::sendCalleeIsWrongErrors(const FlatSet<qint64> &calleeUserIds) const {
  for (const qint64 calleeUserId : calleeUserIds) {
    // One event goes out per callee, so the caller can tell which of several callees was refused.
    const CallEndedEvent event(m_request.roomId(), calleeUserId,
                               CallEndReason::CalleeIsWrongError, m_userId);
    sendToClient(event);
    if (ItemLogLimit::admits()) {
      qDebug().noquote() << "Sent:" << event.toString();
    }
  }
}

void StartCallRequestHandler::sendIncomingCallEvent(qint64 calleeUserId) const {
  const QList<UserSession *> sessions =
      m_server->userSessionPool()->userSessionsByUserId(calleeUserId);
  // Only a callee with no session at all counts as not logged in; a session without a connection
  // goes on to the push path.
  if (sessions.isEmpty()) {
    const CallEndedEvent event(m_request.roomId(), calleeUserId,
                               CallEndReason::CalleeIsNotLoggedInError, m_userId);
    sendToClient(event);
    if (ItemLogLimit::admits()) {
      qDebug().noquote() << "Sent:" << event.toString();
    }
    return;
  }
  for (UserSession *session : sessions) {
    sendIncomingCallEvent(session);
  }
}

void StartCallRequestHandler::sendIncomingCallEvent(UserSession *calleeSession) const {
  // The look-up goes by session and not by user, so a callee with one connected and one
  // unconnected session gets an event on the first and a push for the second.
  TcpConnection *connection = tcpConnectionByUserSessionId(m_server, calleeSession->userSessionId());
  if (connection == nullptr) {
    // A mobile session kept only for push.
    sendVoIPPushNotification(calleeSession);
    return;
  }
  const IncomingCallEvent event(m_request.roomId(), m_userId);
  connection->sendToClient(event);
  if (ItemLogLimit::admits()) {
    qDebug().noquote() << "Sent:" << event.toString();
  }
}

void StartCallRequestHandler::sendVoIPPushNotification(UserSession *calleeSession) const {
  // An empty token ends the attempt for this session only; the loop over the callee's sessions
  // carries on with the next one.
  if (calleeSession->voIpPushDeviceToken().isEmpty()) {
    if (ItemLogLimit::admits()) {
      qCritical() << "voIpDeviceToken is empty";
    }
    return;
  }
  m_server->pushNotificationSender()->sendVoIpCallPush(m_request.roomId(), m_userId,
                                                       calleeSession->pushNotificationTarget());
  if (ItemLogLimit::admits()) {
    qDebug().nospace().noquote() << "Sent VoIP push to user " << calleeSession->userId()
                                 << " for incoming call from user " << m_userId << " in room "
                                 << m_request.roomId();
  }
}

}  // namespace network_message_processor_impl

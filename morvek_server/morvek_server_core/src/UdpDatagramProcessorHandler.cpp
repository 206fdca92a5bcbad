/*
 * Carries session and room membership changes from the main thread to the UDP voice relay. Session
 * pool signals become processor calls keyed by the user session id, from creating the UDP
 * connection, through updates of its settings and key, to deleting it. Engine events about room
 * relations instead send the complete relation set again.
 */
#include "UdpDatagramProcessorHandler.h"

#include "Engine.h"
#include "EngineEvent.h"
#include "MorvekServer.h"
#include "UdpDatagramProcessor.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "UserToRoomRelationEngine.h"

UdpDatagramProcessorHandler::UdpDatagramProcessorHandler(UdpDatagramProcessor *processor,
                                                         MorvekServer *server)
    : QObject(server), m_processor(processor), m_server(server) {
  postUserToRoomRelations();
  UserSessionPool *pool = server->userSessionPool();
  // Only sessions created after this point are announced, so the handler has to exist before the
  // first session does.
  connect(pool, &UserSessionPool::userSessionCreated, this,
          &UdpDatagramProcessorHandler::onUserSessionCreated);
  connect(pool, &UserSessionPool::userSessionIsAboutToBeDestroyed, this,
          &UdpDatagramProcessorHandler::onUserSessionIsAboutToBeDestroyed);
  connect(pool, &UserSessionPool::userSessionUserIntercomSummaryChanged, this,
          &UdpDatagramProcessorHandler::onUserSessionUserIntercomSummaryChanged);
  connect(pool, &UserSessionPool::userSessionDiagnosticSettingsChanged, this,
          &UdpDatagramProcessorHandler::onUserSessionDiagnosticSettingsChanged);
  connect(pool, &UserSessionPool::userSessionUdpCryptKeyChanged, this,
          &UdpDatagramProcessorHandler::onUserSessionUdpCryptKeyChanged);
  connect(server->engine(), &Engine::engineEvent, this,
          &UdpDatagramProcessorHandler::onEngineEvent);
}

// No key is passed, because a new session has none yet; it follows through
// onUserSessionUdpCryptKeyChanged after the first renewal.
void UdpDatagramProcessorHandler::onUserSessionCreated(UserSession *session) {
  m_processor->createUdpConnection(session->userId(), session->userSessionId(),
                                   session->userSessionIdHash());
}

// The id is read while the session object still exists; the relay is given the id and not the
// pointer.
void UdpDatagramProcessorHandler::onUserSessionIsAboutToBeDestroyed(UserSession *session) {
  m_processor->deleteUdpConnectionByUserSessionId(session->userSessionId());
}

// A session that loses its last connection resets its summary to an empty one, so that reset takes
// this path as well.
void UdpDatagramProcessorHandler::onUserSessionUserIntercomSummaryChanged(UserSession *session) {
  m_processor->setUserIntercomSummary(session->userSessionId(), session->userIntercomSummary());
}

void UdpDatagramProcessorHandler::onUserSessionDiagnosticSettingsChanged(UserSession *session) {
  m_processor->setVoiceEchoEnabled(session->userSessionId(),
                                   session->userSessionDiagnosticSettings().isVoiceEchoEnabled());
}

// Follows each renewal, about once an hour per session. The key is passed on unchecked, so a
// failed renewal passes an empty one.
void UdpDatagramProcessorHandler::onUserSessionUdpCryptKeyChanged(UserSession *session) {
  m_processor->setUdpCryptKey(session->userSessionId(), session->udpCryptKey());
}

void UdpDatagramProcessorHandler::onEngineEvent(const EngineEvent &event) {
  switch (event.type().value()) {
    case EngineEventType::UserToRoomRelationCreatedEngineEvent:
    case EngineEventType::UserToRoomRelationUpdatedEngineEvent:
    case EngineEventType::UserToRoomRelationDeletedEngineEvent:
      // The whole set each time: the relay rebuilds its membership from it.
      postUserToRoomRelations();
      break;
    default:
      break;
  }
}

// Serves both the start and later changes, so the relay needs no separate handling for created,
// updated and deleted relations.
void UdpDatagramProcessorHandler::postUserToRoomRelations() {
  m_processor->setUserToRoomRelations(
      m_server->engine()->userToRoomRelationEngine()->allUserToRoomRelations());
}

#pragma once

#include <QObject>
#include <QtGlobal>

class AttachmentDeletedEngineEvent;
class AttachmentUpdatedEngineEvent;
class DataSyncRequiredEventSender;
class EngineEvent;
class MorvekServer;
class ServerPropertyChangedEngineEventHandler;
class TextMessage;
class TextMessagesCreatedEngineEvent;
class UserCreatedEngineEvent;
class UserSession;
class UserUpdatedEngineEvent;

// Turns every change of stored data into what the connected native clients must hear: client
// events to the connections concerned, data-sync requests, pushes of new messages to mobile
// devices. Adds a new user to the rooms that take every new user, and ends the sessions of a
// user whose name, password or status changed. Runs inside the engine operation that raised
// the event; main thread only.
class EngineEventHandler : public QObject {
  Q_OBJECT

 public:
  static constexpr int kDefaultUserSessionDeletionDelayMillis = 1000;

  explicit EngineEventHandler(MorvekServer *server);

  bool isEligibleForTextMessagePushNotification(UserSession *session,
                                                const TextMessage &textMessage);

  DataSyncRequiredEventSender *dataSyncRequiredEventSender() const {
    return m_dataSyncRequiredEventSender;
  }
  // How long the sessions of a changed user live on; 1000 ms unless a test shortens it.
  void setUserSessionDeletionDelayMillis(int delayMillis) {
    m_userSessionDeletionDelayMillis = delayMillis;
  }

  // The rows that take more than one step.
  void handle(const UserCreatedEngineEvent &event);
  void handle(const UserUpdatedEngineEvent &event);
  void handle(const TextMessagesCreatedEngineEvent &event);
  void handle(const AttachmentUpdatedEngineEvent &event);
  void handle(const AttachmentDeletedEngineEvent &event);

 public slots:
  void onEngineEvent(const EngineEvent &event);

 private:
  void sendUserPicture(qint64 userId);
  void sendRoomPicture(qint64 roomId, bool isDeleted);
  void sendTextMessageCreated(const TextMessage &textMessage);

  MorvekServer *m_server;
  DataSyncRequiredEventSender *m_dataSyncRequiredEventSender;
  ServerPropertyChangedEngineEventHandler *m_serverPropertyChangedEngineEventHandler;
  int m_userSessionDeletionDelayMillis = kDefaultUserSessionDeletionDelayMillis;
};

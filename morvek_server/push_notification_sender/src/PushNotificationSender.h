#pragma once

#include <QObject>
#include <QtGlobal>

#include "PushNotificationTarget.h"
#include "TextMessage.h"

class Engine;

// The one entry point for pushes to mobile sessions. Callers pick the sessions and call once
// per session; nothing is reported back, failures are only logged. Main thread only.
class PushNotificationSender : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  static PushNotificationSender *create(Engine *engine, QObject *parent);

 public slots:
  virtual void sendTextMessagePush(const TextMessage &textMessage,
                                   const PushNotificationTarget &target) = 0;
  virtual void sendNudgePush(qint64 senderUserId, qint64 roomId,
                             const PushNotificationTarget &target) = 0;
  virtual void sendVoIpCallPush(qint64 roomId, qint64 callerUserId,
                                const PushNotificationTarget &target) = 0;
  virtual void sendTestPush(const PushNotificationTarget &target) = 0;
};

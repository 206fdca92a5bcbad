#include "impl/PushNotificationSenderImpl.h"

#include <QDebug>

namespace push_notification_sender_impl {

PushNotificationSenderImpl::PushNotificationSenderImpl(Engine *engine, QObject *parent)
    : PushNotificationSender(parent), m_engine(engine) {}

void PushNotificationSenderImpl::sendTextMessagePush(const TextMessage &textMessage,
                                                     const PushNotificationTarget &target) {
  qDebug() << "Push delivery not available; text message push dropped; textMessageId:"
           << textMessage.textMessageId() << "target:" << target.toString();
}

void PushNotificationSenderImpl::sendNudgePush(qint64 senderUserId, qint64 roomId,
                                               const PushNotificationTarget &target) {
  qDebug() << "Push delivery not available; nudge push dropped; senderUserId:" << senderUserId
           << "roomId:" << roomId << "target:" << target.toString();
}

void PushNotificationSenderImpl::sendVoIpCallPush(qint64 roomId, qint64 callerUserId,
                                                  const PushNotificationTarget &target) {
  qDebug() << "Push delivery not available; call push dropped; roomId:" << roomId
           << "callerUserId:" << callerUserId << "target:" << target.toString();
}

void PushNotificationSenderImpl::sendTestPush(const PushNotificationTarget &target) {
  qDebug() << "Push delivery not available; test push dropped; target:" << target.toString();
}

}  // namespace push_notification_sender_impl

/*
 * Callers get the abstract interface while the concrete sender stays hidden behind this factory.
 */
#include "PushNotificationSender.h"

#include "impl/PushNotificationSenderImpl.h"

PushNotificationSender *PushNotificationSender::create(Engine *engine, QObject *parent) {
  return new push_notification_sender_impl::PushNotificationSenderImpl(engine, parent);
}

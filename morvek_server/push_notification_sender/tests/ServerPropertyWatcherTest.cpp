/*
 * Drives one watcher through a real engine and records the old and new value of each change it
 * signals. The changes come partly from the property store and partly from events emitted straight
 * on the engine. Signals arrive synchronously, so the list can be checked right after each step.
 */
#include <gmock/gmock.h>

#include <QMetaMethod>

#include "PushEngineFixture.h"
#include "RoomCreatedEngineEvent.h"
#include "ServerPropertyWatcher.h"
#include "SmtpServerOptions.h"

namespace push_notification_sender_test {
namespace {

class ServerPropertyWatcherTest : public PushEngineTest {};

TEST_F(ServerPropertyWatcherTest, PassesOnEveryChangeOfTheWatchedTypeOnly) {
  ServerPropertyWatcher watcher(ServerPropertyType::ServerPushNotificationOptions, m_engine.get(),
                                nullptr);
  QList<QPair<ServerProperty, ServerProperty>> changes;
  QObject::connect(&watcher, &ServerPropertyWatcher::serverPropertyChanged,
                   [&changes](const ServerPropertyChangedEngineEvent &event) {
                     changes.append({event.serverProperty(), event.oldServerProperty()});
                   });

  // Neither an event of another kind nor a change of another property type may reach the list.
  emit m_engine->engineEvent(RoomCreatedEngineEvent(5));
  properties()->setSmtpServerOptions(
      SmtpServerOptions("smtp.local", 465, "mailer", "secret", "a@b.c", "Server", true, false));
  EXPECT_TRUE(changes.isEmpty());

  const ServerPushNotificationOptions first = pushOptions(true, false);
  properties()->setServerPushNotificationOptions(first);
  ASSERT_EQ(changes.size(), 1);
  EXPECT_EQ(changes.at(0).first.toServerPushNotificationOptions(), first);
  // Nothing was stored before the first set, so the old value is null.
  EXPECT_TRUE(changes.at(0).second.isNull());

  // Equal old and new values are passed on too: the watcher does not compare.
  const ServerProperty property = ServerProperty::fromServerPushNotificationOptions(first);
  emit m_engine->engineEvent(ServerPropertyChangedEngineEvent(property, property));
  properties()->setServerPushNotificationOptions(pushOptions(false, false));
  ASSERT_EQ(changes.size(), 3);
  EXPECT_EQ(changes.at(1).first, property);
  EXPECT_EQ(changes.at(1).second, property);
  EXPECT_EQ(changes.at(2).first.toServerPushNotificationOptions(), pushOptions(false, false));
  EXPECT_EQ(changes.at(2).second.toServerPushNotificationOptions(), first);

  // Method indexes count from methodOffset(), which skips what QObject declares. The meta-object
  // lists signals before slots, so the signal is at offset 0 and the slot at offset 1.
  const QMetaObject *meta = watcher.metaObject();
  EXPECT_STREQ(meta->className(), "ServerPropertyWatcher");
  EXPECT_EQ(meta->method(meta->methodOffset()).name(), "serverPropertyChanged");
  EXPECT_EQ(meta->method(meta->methodOffset() + 1).name(), "onEngineEvent");
}

}  // namespace
}  // namespace push_notification_sender_test

#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "Permission.h"
#include "core/NetworkMessage.h"

class Engine;

namespace network_message_processor_impl {

// One watcher that a check built: its class and the subject arguments it was given, as text.
struct WatcherCall {
  QString watcherClass;
  QStringList arguments;

  friend bool operator==(const WatcherCall &a, const WatcherCall &b) = default;
};

// Decides whether a logged-in user may have one message processed: always, administrators
// only, or as the permission watchers built for the objects the message names say. Each
// watcher lives only for the check. Never fails: an unexpected type is a denial. Main thread.
class PermissionChecker {
 public:
  // `engine` must outlive the checker.
  PermissionChecker(qint64 requesterUserId, Engine *engine);

  Permission checkPermission(
      const client_server_protocol::NetworkMessage &message) const;

  // Tests: every watcher that later checks build is appended to `calls`, which must outlive
  // them.
  void recordWatcherCallsInto(QList<WatcherCall> *calls) { m_recordedCalls = calls; }

 private:
  // Builds W from the subject arguments, the requester and the engine.
  template <typename W, typename... Subject>
  Permission watch(const Subject &...subject) const;
  template <typename W, typename... Subject>
  void record(const Subject &...subject) const;

  Permission createTextMessagePermission(
      const client_server_protocol::NetworkMessage &message) const;
  Permission updateTextMessagePermission(
      const client_server_protocol::NetworkMessage &message) const;
  Permission createAttachmentPermission(
      const client_server_protocol::NetworkMessage &message) const;
  Permission userReactionPermission(
      const client_server_protocol::NetworkMessage &message) const;
  Permission userSessionInfosPermission(
      const client_server_protocol::NetworkMessage &message) const;
  Permission unexpectedMessagePermission(
      const client_server_protocol::NetworkMessage &message) const;

  qint64 m_requesterUserId;
  Engine *m_engine;
  QList<WatcherCall> *m_recordedCalls = nullptr;
};

}  // namespace network_message_processor_impl

#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "FlatSet.h"

// Whether pushes go to a session at all, and in which presence states of its user. No null
// state; the default sends pushes in every state but Undefined and Offline.
class UserPushNotificationOptions {
 public:
  UserPushNotificationOptions();
  UserPushNotificationOptions(bool isPushNotificationsEnabled,
                              const FlatSet<qint8> &presenceStatusesWithPushEnabled);

  bool isPushNotificationsEnabled() const { return m_isPushNotificationsEnabled; }
  // PresenceStatus codes, ascending.
  const FlatSet<qint8> &presenceStatusesWithPushEnabled() const {
    return m_presenceStatusesWithPushEnabled;
  }

  // Empty bytes give the defaults silently, unreadable bytes after one Critical line.
  static UserPushNotificationOptions fromByteArray(const QByteArray &bytes);
  QByteArray toByteArray() const;
  QString toString() const;

  bool operator==(const UserPushNotificationOptions &other) const = default;

 private:
  bool m_isPushNotificationsEnabled;
  FlatSet<qint8> m_presenceStatusesWithPushEnabled;
};

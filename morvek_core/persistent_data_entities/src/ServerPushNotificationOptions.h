#pragma once

#include <QByteArray>
#include <QSharedDataPointer>
#include <QString>

#include "CustomPushOptionsForAndroid.h"
#include "CustomPushOptionsForIOS.h"
#include "FirebaseOptions.h"

class ServerPushNotificationOptionsData;

// Which platforms get push notifications and whether the organisation's own push accounts are
// used: the payload of the push server property. Stored as a positional ArgList of six items,
// written even for the null value; an older form of one Bool is still read.
class ServerPushNotificationOptions {
 public:
  // The null value: every switch off, the custom options null.
  ServerPushNotificationOptions();
  // Not null; validates nothing.
  ServerPushNotificationOptions(bool isPushNotificationsEnabledForAndroid,
                                bool isPushNotificationsEnabledForIOS,
                                bool isUseCustomPushOptionsForAndroid,
                                bool isUseCustomPushOptionsForIOS,
                                const CustomPushOptionsForAndroid &customPushOptionsForAndroid,
                                const CustomPushOptionsForIOS &customPushOptionsForIOS);
  ServerPushNotificationOptions(const ServerPushNotificationOptions &other);
  ServerPushNotificationOptions(ServerPushNotificationOptions &&other) noexcept;
  ServerPushNotificationOptions &operator=(const ServerPushNotificationOptions &other);
  ServerPushNotificationOptions &operator=(ServerPushNotificationOptions &&other) noexcept;
  ~ServerPushNotificationOptions();

  // Both platforms on through the built-in push accounts.
  static const ServerPushNotificationOptions &defaultOptions();

  bool isNull() const;
  bool isPushNotificationsEnabledForAndroid() const;
  bool isPushNotificationsEnabledForIOS() const;
  bool isUseCustomPushOptionsForAndroid() const;
  bool isUseCustomPushOptionsForIOS() const;
  const CustomPushOptionsForAndroid &customPushOptionsForAndroid() const;
  const CustomPushOptionsForIOS &customPushOptionsForIOS() const;

  bool isPushNotificationsEnabledForAnyPlatform() const;
  // The identity Android clients register with: the custom one when it is switched on, else
  // three empty texts.
  FirebaseOptions firebaseOptions() const;

  // Replaces the private key of the custom Android options and keeps their other fields; both
  // *options and its custom Android options are non-null afterwards. Used to blank the key
  // before options go to a client and to put the stored key back into options a client sent.
  static void setCustomAndroidPrivateKey(const QString &privateKey,
                                         ServerPushNotificationOptions *options);

  // Unreadable bytes (empty ones too) log the reader's error text and give the null value.
  static ServerPushNotificationOptions fromByteArray(const QByteArray &bytes);
  QByteArray toByteArray() const;

  // Compares the null flag, the four switches and the custom Android options.
  bool operator==(const ServerPushNotificationOptions &other) const;

  QString toString() const;

 private:
  QSharedDataPointer<ServerPushNotificationOptionsData> d;
};

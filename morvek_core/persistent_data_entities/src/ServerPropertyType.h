#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// The key of a server property; at most one stored property per member.
// Stored and sent as its number, never its name.
class ServerPropertyType {
 public:
  enum Value : qint8 {
    Undefined = 0,
    BasicGlobalPermissions = 1,
    WebApiAccessTokens = 2,
    BasicPublicRoomPermissions = 3,
    BasicPrivateRoomPermissions = 4,
    ServerPushNotificationOptions = 7,
    DirectoryServerOptions = 8,
    SmtpServerOptions = 9,
    UserSelfRegistrationOptions = 10,
    ServerId = 11,
    SelfSignedSslCertificateOptions = 12,
    WebClientOptions = 13,
  };

  constexpr ServerPropertyType(Value value) : m_value(value) {}

  // Any other number gives Undefined, after one Critical log line.
  static ServerPropertyType fromInt(int intValue);

  constexpr Value value() const { return m_value; }
  constexpr int toInt() const { return m_value; }
  QString name() const;

  constexpr bool operator==(const ServerPropertyType &other) const = default;

 private:
  Value m_value;
};

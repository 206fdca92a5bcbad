#pragma once

#include <QByteArray>
#include <QString>

// The echo switches of one session: the server sends the session's own voice, screen sharing
// or video back to it. Null until the session sets them.
class UserSessionDiagnosticSettings {
 public:
  UserSessionDiagnosticSettings() = default;
  UserSessionDiagnosticSettings(bool isVoiceEchoEnabled, bool isScreenSharingEchoEnabled,
                                bool isVideoEchoEnabled);

  bool isNull() const { return m_isNull; }
  bool isVoiceEchoEnabled() const { return m_isVoiceEchoEnabled; }
  bool isScreenSharingEchoEnabled() const { return m_isScreenSharingEchoEnabled; }
  bool isVideoEchoEnabled() const { return m_isVideoEchoEnabled; }

  // Three Bools; the third may be missing (video echo off). Anything else gives null.
  static UserSessionDiagnosticSettings fromByteArray(const QByteArray &bytes);
  // The three switches, written for a null value too.
  QByteArray toByteArray() const;
  QString toString() const;

  bool operator==(const UserSessionDiagnosticSettings &other) const = default;

 private:
  bool m_isNull = true;
  bool m_isVoiceEchoEnabled = false;
  bool m_isScreenSharingEchoEnabled = false;
  bool m_isVideoEchoEnabled = false;
};

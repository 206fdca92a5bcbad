#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "UserSessionDiagnosticSettings.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_userSessionDiagnosticSettings]: sets the echo switches of the
// requesting session.
class SetUserSessionDiagnosticSettingsRequest : public Request {
 public:
  SetUserSessionDiagnosticSettingsRequest();
  SetUserSessionDiagnosticSettingsRequest(
      qint32 requestId, const UserSessionDiagnosticSettings &userSessionDiagnosticSettings);

  // Settings bytes that do not decode give null settings (the settings reader logs why); the
  // request itself is still read.
  static SetUserSessionDiagnosticSettingsRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const UserSessionDiagnosticSettings &userSessionDiagnosticSettings() const {
    return m_userSessionDiagnosticSettings;
  }

  bool operator==(const SetUserSessionDiagnosticSettingsRequest &other) const = default;

 private:
  UserSessionDiagnosticSettings m_userSessionDiagnosticSettings;
};

}  // namespace client_server_protocol

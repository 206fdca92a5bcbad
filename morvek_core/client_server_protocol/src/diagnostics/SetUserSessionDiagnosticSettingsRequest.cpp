/*
 * Carries a session's diagnostic settings as a byte array nested inside the request's own item
 * list. Reading therefore has two stages: the outer items first, then the settings from their
 * bytes. A failure in the first gives the null request, while one in the second leaves a request
 * whose id can still be answered.
 */
#include "diagnostics/SetUserSessionDiagnosticSettingsRequest.h"

#include <QByteArray>

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

SetUserSessionDiagnosticSettingsRequest::SetUserSessionDiagnosticSettingsRequest()
    : Request(NetworkMessageType::SetUserSessionDiagnosticSettingsRequest) {}

SetUserSessionDiagnosticSettingsRequest::SetUserSessionDiagnosticSettingsRequest(
    qint32 requestId, const UserSessionDiagnosticSettings &userSessionDiagnosticSettings)
    : Request(NetworkMessageType::SetUserSessionDiagnosticSettingsRequest, requestId),
      m_userSessionDiagnosticSettings(userSessionDiagnosticSettings) {}

SetUserSessionDiagnosticSettingsRequest SetUserSessionDiagnosticSettingsRequest::fromArgs(
    const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray settingsBytes = reader.read<QByteArray>();
  // Must come before the settings are decoded: after a failed read settingsBytes does not hold
  // what was sent, and decoding it would hide the malformed request.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SetUserSessionDiagnosticSettingsRequest, args);
    return SetUserSessionDiagnosticSettingsRequest();
  }
  return SetUserSessionDiagnosticSettingsRequest(
      requestId, UserSessionDiagnosticSettings::fromByteArray(settingsBytes));
}

ArgList SetUserSessionDiagnosticSettingsRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  // The settings choose their own byte form, so a change in their fields leaves this list at two
  // items.
  args.addByteArray(m_userSessionDiagnosticSettings.toByteArray());
  return args;
}

// Lists the base fields itself instead of nesting Request::toString(), so the id appears under the
// label requestId().
QString SetUserSessionDiagnosticSettingsRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_userSessionDiagnosticSettings"),
              m_userSessionDiagnosticSettings.toString());
  return builder.toString();
}

}  // namespace client_server_protocol

/*
 * Reads and writes three echo switches as a positional list of Bools. The order is voice, screen
 * sharing, video in both directions, since nothing in the list names a switch. Reading ends either
 * in a non-null value or, on any reader error, in a null one with all switches off.
 */
#include "UserSessionDiagnosticSettings.h"

#include <QDebug>

#include "ArgList.h"
#include "ArgReader.h"
#include "LogFloodLimit.h"
#include "StringUtil.h"
#include "ToStringBuilder.h"

UserSessionDiagnosticSettings::UserSessionDiagnosticSettings(bool isVoiceEchoEnabled,
                                                             bool isScreenSharingEchoEnabled,
                                                             bool isVideoEchoEnabled)
    : m_isNull(false),
      m_isVoiceEchoEnabled(isVoiceEchoEnabled),
      m_isScreenSharingEchoEnabled(isScreenSharingEchoEnabled),
      m_isVideoEchoEnabled(isVideoEchoEnabled) {}

UserSessionDiagnosticSettings UserSessionDiagnosticSettings::fromByteArray(
    const QByteArray &bytes) {
  // Errors are collected in the reader and checked once after the last read, so the values are not
  // used before that check.
  ArgReader reader(bytes);
  const bool voice = reader.readBool();
  const bool screenSharing = reader.readBool();
  // The video switch may be missing; it is then off.
  const bool video = reader.hasNext() ? reader.readBool() : false;
  if (reader.hasError()) {
    // A client sends this form in its requests.
    static LogFloodLimit s_limit;
    // One limiter serves all callers, which bounds the log lines that malformed requests can
    // produce.
    if (const LogFloodLimit::Admission admission = s_limit.admit()) {
      qCritical().noquote() << reader.errorText() << admission;
    }
    return UserSessionDiagnosticSettings();
  }
  return UserSessionDiagnosticSettings(voice, screenSharing, video);
}

// The null flag is not written. A null value therefore goes out as three false switches and reads
// back as non-null with everything off, which does not compare equal to the original.
QByteArray UserSessionDiagnosticSettings::toByteArray() const {
  ArgList args;
  args.addBool(m_isVoiceEchoEnabled);
  args.addBool(m_isScreenSharingEchoEnabled);
  args.addBool(m_isVideoEchoEnabled);
  return args.toByteArray();
}

QString UserSessionDiagnosticSettings::toString() const {
  ToStringBuilder builder(
      StringUtil::shortClassNameFromFullMethodName("UserSessionDiagnosticSettings::toString"));
  // Printed because null and all switches off look the same otherwise.
  builder.addBool("m_isNull", m_isNull);
  builder.addBool("m_isVoiceEchoEnabled", m_isVoiceEchoEnabled);
  builder.addBool("m_isScreenSharingEchoEnabled", m_isScreenSharingEchoEnabled);
  builder.addBool("m_isVideoEchoEnabled", m_isVideoEchoEnabled);
  return builder.toString();
}

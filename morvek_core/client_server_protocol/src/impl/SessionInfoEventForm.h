#pragma once

#include <QByteArray>
#include <QString>
#include <source_location>

#include "ArgList.h"
#include "ToStringBuilder.h"
#include "UserSessionInfo.h"
#include "core/MessageArgsReader.h"
#include "impl/UserSessionInfoSerializer.h"

// The events that carry one session's description: [ByteArray m_userSessionInfo (the session
// info form)].
namespace client_server_protocol_impl {

// E needs its null constructor and E(const UserSessionInfo &). The default location is the
// caller's, so the log line names the class's fromArgs.
template <typename E>
E sessionInfoEventFromArgs(const ArgList &args,
                           std::source_location where = std::source_location::current()) {
  client_server_protocol::MessageArgsReader reader(args);
  const QByteArray infoBytes = reader.read<QByteArray>();
  UserSessionInfo info;
  if (reader.hasError() || !UserSessionInfoSerializer::fromByteArray(infoBytes, &info)) {
    const E null;
    client_server_protocol::logWrongArgs(null.type(), args, where);
    return null;
  }
  return E(info);
}

inline ArgList sessionInfoEventArgs(const UserSessionInfo &info) {
  ArgList args;
  args.addByteArray(UserSessionInfoSerializer::toByteArray(info));
  return args;
}

inline QString sessionInfoEventText(const QString &className, bool isNull,
                                    const UserSessionInfo &info) {
  ToStringBuilder builder(className);
  builder.addBool(QStringLiteral("m_isNull"), isNull);
  builder.add(QStringLiteral("m_userSessionInfo.toString()"), info.toString());
  return builder.toString();
}

}  // namespace client_server_protocol_impl

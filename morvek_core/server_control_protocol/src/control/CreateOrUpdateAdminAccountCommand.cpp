/*
 * Converts the administrator account command between its C++ value and the argument list that
 * NetworkMessage puts on the wire. Reading and writing must use the same item order and types.
 * Unreadable arguments produce a null command, which the caller recognises by isNull().
 */
#include "control/CreateOrUpdateAdminAccountCommand.h"

#include "ArgReader.h"
#include "ToStringBuilder.h"

namespace morvek_server_control_protocol {

// Leaves the strings empty and the time 0; the null flag is what separates this from a command
// built with such values.
CreateOrUpdateAdminAccountCommand::CreateOrUpdateAdminAccountCommand()
    : NetworkMessage(NetworkMessageType::CreateOrUpdateAdminAccountCommand, true) {}

CreateOrUpdateAdminAccountCommand::CreateOrUpdateAdminAccountCommand(const QString &userName,
                                                                     const QString &passwordHash,
                                                                     qint64 lastModifiedUtcMillis)
    : NetworkMessage(NetworkMessageType::CreateOrUpdateAdminAccountCommand, false),
      m_userName(userName),
      m_passwordHash(passwordHash),
      m_lastModifiedUtcMillis(lastModifiedUtcMillis) {}

CreateOrUpdateAdminAccountCommand CreateOrUpdateAdminAccountCommand::fromArgs(const ArgList &args) {
  ArgReader reader(args);
  const QString userName = reader.readString();
  const QString passwordHash = reader.readString();
  const qint64 lastModifiedUtcMillis = reader.readInt64();
  // One check covers the three reads, so the locals must not be used before it.
  if (reader.hasError()) {
    // Passing this type makes logWrongArgs mask the texts, which keeps the hash out of the log.
    logWrongArgs(NetworkMessageType::CreateOrUpdateAdminAccountCommand, args);
    return CreateOrUpdateAdminAccountCommand();
  }
  return CreateOrUpdateAdminAccountCommand(userName, passwordHash, lastModifiedUtcMillis);
}

ArgList CreateOrUpdateAdminAccountCommand::toArgs() const {
  ArgList args;
  args.addString(m_userName);
  args.addString(m_passwordHash);
  args.addInt64(m_lastModifiedUtcMillis);
  return args;
}

// Does not use bracketedText, so a null command still lists its fields, with isNull() shown as
// true.
QString CreateOrUpdateAdminAccountCommand::toString() const {
  ToStringBuilder builder(type().name());
  builder.addBool(QStringLiteral("isNull()"), isNull());
  builder.add(QStringLiteral("m_userName"), m_userName);
  builder.add(QStringLiteral("m_passwordHash.length()"), QString::number(m_passwordHash.length()));
  builder.add(QStringLiteral("m_lastModifiedUtcMillis"), QString::number(m_lastModifiedUtcMillis));
  return builder.toString();
}

}  // namespace morvek_server_control_protocol

#pragma once

#include <QByteArray>
#include <source_location>

#include "ArgList.h"
#include "core/MessageArgsReader.h"

// The bodies of the messages that carry one basic permission set as its BLOB (the record's own
// byte form in a ByteArray item): with the request id for the queries' answers and the setting
// requests, alone for the changed events. Reading takes the items first and then the BLOB into a
// record preset to all Inherited; either failing logs the class's "Wrong args:" line (after the
// record's own line for a BLOB that is no record) and gives the null message.
namespace client_server_protocol_impl {

// R has a constructor from request id and record.
template <typename R, typename Permissions>
R requestIdAndPermissionsFromArgs(const ArgList &args,
                                  std::source_location where = std::source_location::current()) {
  client_server_protocol::MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray blob = reader.read<QByteArray>();
  Permissions permissions;
  if (reader.hasError() || !Permissions::fromByteArray(blob, &permissions)) {
    client_server_protocol::logWrongArgs(R().type(), args, where);
    return R();
  }
  return R(requestId, permissions);
}

template <typename Permissions>
ArgList requestIdAndPermissionsArgs(qint32 requestId, const Permissions &permissions) {
  ArgList args;
  args.addInt32(requestId);
  args.addByteArray(permissions.toByteArray());
  return args;
}

// R has a constructor from the record alone.
template <typename R, typename Permissions>
R permissionsOnlyFromArgs(const ArgList &args,
                          std::source_location where = std::source_location::current()) {
  client_server_protocol::MessageArgsReader reader(args);
  const QByteArray blob = reader.read<QByteArray>();
  Permissions permissions;
  if (reader.hasError() || !Permissions::fromByteArray(blob, &permissions)) {
    client_server_protocol::logWrongArgs(R().type(), args, where);
    return R();
  }
  return R(permissions);
}

template <typename Permissions>
ArgList permissionsOnlyArgs(const Permissions &permissions) {
  ArgList args;
  args.addByteArray(permissions.toByteArray());
  return args;
}

}  // namespace client_server_protocol_impl

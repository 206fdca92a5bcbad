/*
 * Carries a batch of accounts as two items, the request id and one byte array for the entire list.
 * toArgs() packs the list with UsersToImportSerializer and fromArgs() unpacks it with the same
 * class, so an import of 50 accounts still has two items.
 */
#include "user/import_users/ImportUsersRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/UsersToImportSerializer.h"

namespace client_server_protocol {

using client_server_protocol_impl::UsersToImportSerializer;

ImportUsersRequest::ImportUsersRequest() : Request(NetworkMessageType::ImportUsersRequest) {}

ImportUsersRequest::ImportUsersRequest(qint32 requestId, const QList<UserToImport> &usersToImport)
    : Request(NetworkMessageType::ImportUsersRequest, requestId), m_usersToImport(usersToImport) {}

ImportUsersRequest ImportUsersRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray usersBytes = reader.read<QByteArray>();
  QList<UserToImport> usersToImport;
  // Decoding starts only after both reads succeeded. If it fails, the default request is returned
  // and usersToImport is dropped, so a partly filled list never reaches the caller.
  if (reader.hasError() || !UsersToImportSerializer::fromByteArray(usersBytes, &usersToImport)) {
    logWrongArgs(NetworkMessageType::ImportUsersRequest, args);
    return ImportUsersRequest();
  }
  return ImportUsersRequest(requestId, usersToImport);
}

ArgList ImportUsersRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addByteArray(UsersToImportSerializer::toByteArray(m_usersToImport));
  return args;
}

QString ImportUsersRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_usersToImport.size()"), QString::number(m_usersToImport.size()));
  return builder.toString();
}

}  // namespace client_server_protocol

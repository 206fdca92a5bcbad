/*
 * Stores the description of a session as four positional items and restores it, with lists built
 * from the same single form. A null description is written as empty bytes. The writer and the
 * reading lambda must list the items in the same order.
 */
#include "impl/UserSessionInfoSerializer.h"

#include "impl/EntityForms.h"

namespace client_server_protocol_impl {

QByteArray UserSessionInfoSerializer::toByteArray(const UserSessionInfo &info) {
  if (info.isNull()) {
    return {};
  }
  ArgList args;
  args.addByteArray(info.userSessionIdHash());
  args.addInt64(info.userSessionCreatedUtcInMillis());
  // Unsigned because an IPv4 address uses all 32 bits; values above 2147483647 would turn negative
  // in an Int32.
  args.addUInt32(info.clientIpV4Address());
  args.addInt8(static_cast<qint8>(info.clientType().toInt()));
  return args.toByteArray();
}

bool UserSessionInfoSerializer::fromByteArray(const QByteArray &bytes, UserSessionInfo *info) {
  return readEntityForm(bytes, info, [](ArgReader &r) {
    const QByteArray idHash = r.readByteArray();
    const qint64 created = r.readInt64();
    const quint32 address = r.readUInt32();
    const qint8 clientType = r.readInt8();
    // One test covers all four reads, so no description is built from a partly read form.
    if (r.hasError()) {
      return UserSessionInfo();
    }
    return UserSessionInfo(idHash, created, address, ClientType::fromInt(clientType));
  });
}

QByteArray UserSessionInfoSerializer::toByteArray(const UserSessionInfoList &infos) {
  return writeElementForms(infos, [](const UserSessionInfo &info) { return toByteArray(info); });
}

bool UserSessionInfoSerializer::fromByteArray(const QByteArray &bytes, UserSessionInfoList *infos) {
  return readElementForms<UserSessionInfo>(bytes, infos, &UserSessionInfoSerializer::fromByteArray);
}

}  // namespace client_server_protocol_impl

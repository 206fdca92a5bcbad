#include "LdapClient.h"

void LdapClient::connect(const QString &, quint16, bool) {}

void LdapClient::bind(const QString &, const QString &) {}

void LdapClient::unbind() {}

LdapSearchResults *LdapClient::search(const LdapSearchParams &) { return nullptr; }

LdapOperationResult *LdapClient::add(const QString &, const QList<LdapAttribute> &) {
  return nullptr;
}

LdapOperationResult *LdapClient::deleteEntry(const QString &) { return nullptr; }

LdapOperationResult *LdapClient::compare(const QString &, const QString &, const QByteArray &) {
  return nullptr;
}

LdapOperationResult *LdapClient::modifyDn(const QString &, const QString &, bool,
                                          const QString &) {
  return nullptr;
}

LdapOperationResult *LdapClient::modify(const QString &, const QList<LdapModifyOption> &) {
  return nullptr;
}

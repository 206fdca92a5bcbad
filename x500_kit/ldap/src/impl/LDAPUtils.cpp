/*
 * Reads the three leading fields in their fixed order and stops at the first one that does not
 * fit.
 */
#include "impl/LDAPUtils.h"

#include <QDebug>

namespace ldap_impl {

LdapResult LDAPUtils::asn1ArgsToLDAPResult(const Asn1ArgList &args) {
  qint32 number = 0;
  QString dn;
  QString diagnosticMessage;
  if (!args.getEnumerated(0, &number) || !args.getOctetString(1, &dn) ||
      !args.getOctetString(2, &diagnosticMessage)) {
    qCritical() << "Wrong args.";
    return LdapResult();
  }
  // Preset, so a number that fromInt does not know still has a code.
  LdapResultCode code = LdapResultCode::Other;
  LdapResultCode::fromInt(number, &code);
  return LdapResult(number, code, dn, diagnosticMessage);
}

}  // namespace ldap_impl

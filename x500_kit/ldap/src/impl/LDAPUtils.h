#pragma once

#include "Asn1ArgList.h"
#include "LdapResult.h"

namespace ldap_impl {
namespace LDAPUtils {

// The LDAPResult at the front of a response's protocolOp elements: ENUMERATED resultCode, then
// matchedDN and diagnosticMessage as UTF-8 OCTET STRINGs; later elements (a referral,
// serverSaslCreds) are not read. Missing or mistyped elements log "Wrong args." and give the
// null result. A resultCode outside LdapResultCode is kept as its number beside the code Other,
// after LdapResultCode::fromInt's line.
LdapResult asn1ArgsToLDAPResult(const Asn1ArgList &args);

}  // namespace LDAPUtils
}  // namespace ldap_impl

#pragma once

#include "LdapEntry.h"
#include "LdapResult.h"
#include "impl/LDAPMessage.h"

// The responses the client reads; built only by LDAPMessage::createFromByteArray from the
// elements inside their protocolOp, and never written.
namespace ldap_impl {

// A response that carries one LDAPResult. When the result cannot be read the message is null.
class LDAPResultResponse : public LDAPMessage {
 public:
  Asn1ArgList protocolOpArgs() const override { return Asn1ArgList(); }
  const LdapResult &ldapResult() const { return m_ldapResult; }

 protected:
  LDAPResultResponse(qint32 protocolOp, qint32 messageId, const Asn1ArgList &protocolOpElements);

 private:
  LdapResult m_ldapResult;
};

// One class per response kind, so a receiver can tell them apart by type as well as by number.
template <LDAPMessage::ProtocolOp op>
class LDAPResultResponseOf : public LDAPResultResponse {
 public:
  static constexpr qint32 kProtocolOp = op;
  LDAPResultResponseOf(qint32 messageId, const Asn1ArgList &protocolOpElements)
      : LDAPResultResponse(op, messageId, protocolOpElements) {}
};

using LDAPMessageBindResponse = LDAPResultResponseOf<LDAPMessage::BindResponse>;
using LDAPMessageSearchResultDone = LDAPResultResponseOf<LDAPMessage::SearchResultDone>;
using LDAPMessageModifyResponse = LDAPResultResponseOf<LDAPMessage::ModifyResponse>;
using LDAPMessageAddResponse = LDAPResultResponseOf<LDAPMessage::AddResponse>;
using LDAPMessageDeleteResponse = LDAPResultResponseOf<LDAPMessage::DelResponse>;
using LDAPMessageModifyDNResponse = LDAPResultResponseOf<LDAPMessage::ModifyDNResponse>;
using LDAPMessageCompareResponse = LDAPResultResponseOf<LDAPMessage::CompareResponse>;

// One entry of a search. An attribute that cannot be read makes the whole message null.
class LDAPMessageSearchResultEntry : public LDAPMessage {
 public:
  LDAPMessageSearchResultEntry(qint32 messageId, const Asn1ArgList &protocolOpElements);
  Asn1ArgList protocolOpArgs() const override { return Asn1ArgList(); }
  const LdapEntry &entry() const { return m_entry; }

 private:
  LdapEntry m_entry;
};

}  // namespace ldap_impl

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "LdapAttribute.h"
#include "LdapModifyOption.h"
#include "LdapSearchParams.h"
#include "impl/LDAPMessage.h"

// The requests the client writes. Every text goes out as UTF-8; values are written as held,
// since the client decides beforehand which arguments it accepts.
namespace ldap_impl {

// A simple bind, protocol version 3.
class LDAPMessageBindRequest : public LDAPMessage {
 public:
  LDAPMessageBindRequest(qint32 messageId, const QString &name, const QString &password);
  Asn1ArgList protocolOpArgs() const override;

 private:
  QString m_name;
  QString m_password;
};

// Written as the two octets 42 00: application 2, primitive, no content.
class LDAPMessageUnbindRequest : public LDAPMessage {
 public:
  explicit LDAPMessageUnbindRequest(qint32 messageId);
  Asn1Identifier protocolOpIdentifier() const override;
  Asn1ArgList protocolOpArgs() const override;

 protected:
  QByteArray protocolOpContent() const override;
};

// Without a filter the protocolOp is empty (63 00); a filter of a kind other than equality or
// presence is left out.
class LDAPMessageSearchRequest : public LDAPMessage {
 public:
  LDAPMessageSearchRequest(qint32 messageId, const LdapSearchParams &searchParams);
  Asn1ArgList protocolOpArgs() const override;

 private:
  LdapSearchParams m_searchParams;
};

class LDAPMessageModifyRequest : public LDAPMessage {
 public:
  LDAPMessageModifyRequest(qint32 messageId, const QString &dn,
                           const QList<LdapModifyOption> &modifyOptions);
  Asn1ArgList protocolOpArgs() const override;

 private:
  QString m_dn;
  QList<LdapModifyOption> m_modifyOptions;
};

class LDAPMessageAddRequest : public LDAPMessage {
 public:
  LDAPMessageAddRequest(qint32 messageId, const QString &dn,
                        const QList<LdapAttribute> &attributes);
  Asn1ArgList protocolOpArgs() const override;

 private:
  QString m_dn;
  QList<LdapAttribute> m_attributes;
};

// The protocolOp is primitive: application 10 (0x4A) holding the DN's octets.
class LDAPMessageDeleteRequest : public LDAPMessage {
 public:
  LDAPMessageDeleteRequest(qint32 messageId, const QString &dn);
  Asn1Identifier protocolOpIdentifier() const override;
  Asn1ArgList protocolOpArgs() const override;

 protected:
  QByteArray protocolOpContent() const override;

 private:
  QString m_dn;
};

// An empty newSuperior means none: the element is then left out.
class LDAPMessageModifyDNRequest : public LDAPMessage {
 public:
  LDAPMessageModifyDNRequest(qint32 messageId, const QString &dn, const QString &newRdn,
                             bool deleteOldRdn, const QString &newSuperior);
  Asn1ArgList protocolOpArgs() const override;

 private:
  QString m_dn;
  QString m_newRdn;
  bool m_deleteOldRdn;
  QString m_newSuperior;
};

class LDAPMessageCompareRequest : public LDAPMessage {
 public:
  LDAPMessageCompareRequest(qint32 messageId, const QString &dn,
                            const QString &attributeDescription,
                            const QByteArray &assertionValue);
  Asn1ArgList protocolOpArgs() const override;

 private:
  QString m_dn;
  QString m_attributeDescription;
  QByteArray m_assertionValue;
};

}  // namespace ldap_impl

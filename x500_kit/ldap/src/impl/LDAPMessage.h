#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <memory>

#include "Asn1ArgList.h"
#include "Asn1Identifier.h"

namespace ldap_impl {

// One LDAP message: what lies inside the outer LDAPMessage SEQUENCE (the messageID and the
// protocolOp). Requests are built by the client and written; responses are built only by
// createFromByteArray. Messages do not change after construction.
class LDAPMessage {
 public:
  // The application tag numbers of the protocolOps.
  enum ProtocolOp : qint32 {
    BindRequest = 0,
    BindResponse = 1,
    UnbindRequest = 2,
    SearchRequest = 3,
    SearchResultEntry = 4,
    SearchResultDone = 5,
    ModifyRequest = 6,
    ModifyResponse = 7,
    AddRequest = 8,
    AddResponse = 9,
    DelRequest = 10,
    DelResponse = 11,
    ModifyDNRequest = 12,
    ModifyDNResponse = 13,
    CompareRequest = 14,
    CompareResponse = 15,
  };

  // The null message: protocol op -1, message id -1.
  LDAPMessage() = default;
  LDAPMessage(qint32 protocolOp, qint32 messageId);
  LDAPMessage(const LDAPMessage &) = default;
  LDAPMessage &operator=(const LDAPMessage &) = default;
  virtual ~LDAPMessage() = default;

  bool isNull() const { return m_isNull; }
  qint32 protocolOp() const { return m_protocolOp; }
  qint32 messageId() const { return m_messageId; }

  // The messageID element and the protocolOp element; empty for a null message.
  virtual QByteArray toByteArray() const;
  // Application, constructed, tag protocolOp().
  virtual Asn1Identifier protocolOpIdentifier() const;
  // The elements inside the protocolOp.
  virtual Asn1ArgList protocolOpArgs() const = 0;

  // The response held by the content octets of one received LDAPMessage SEQUENCE. Null for
  // bytes that are not whole elements, a missing or unreadable messageID or protocolOp, and
  // a protocolOp of a kind the client does not handle (logged as "Unhandled LDAPMessage: ").
  // A handled kind whose result or entry cannot be read gives a null message of that kind.
  // Elements after the protocolOp (the controls) are not read.
  static std::unique_ptr<LDAPMessage> createFromByteArray(const QByteArray &bytes);

 protected:
  // The content octets of the protocolOp; the elements of protocolOpArgs by default.
  virtual QByteArray protocolOpContent() const;
  // Turns a response whose contents could not be read into the null message.
  void setNull();

 private:
  bool m_isNull = true;
  qint32 m_protocolOp = -1;
  qint32 m_messageId = -1;
};

}  // namespace ldap_impl

/*
 * Builds the octets of outgoing messages and turns received content into typed responses. Writing
 * joins the message id with an identifier and content that subclasses may override; reading checks
 * both elements and then picks the response class by tag number.
 */
#include "impl/LDAPMessage.h"

#include <QDebug>

#include "Asn1Length.h"
#include "impl/LDAPMessageResponses.h"

namespace ldap_impl {

LDAPMessage::LDAPMessage(qint32 protocolOp, qint32 messageId)
    : m_isNull(false), m_protocolOp(protocolOp), m_messageId(messageId) {}

// Resets the id as well, so a caller that still needs it has to read it from the octets.
void LDAPMessage::setNull() {
  m_isNull = true;
  m_protocolOp = -1;
  m_messageId = -1;
}

Asn1Identifier LDAPMessage::protocolOpIdentifier() const {
  // The 1 marks the constructed form: a SearchRequest, tag 3, gets the octet 0x40 + 0x20 + 3 =
  // 0x63.
  return Asn1Identifier(Asn1Identifier::Application, 1, m_protocolOp);
}

QByteArray LDAPMessage::protocolOpContent() const { return protocolOpArgs().toByteArray(); }

QByteArray LDAPMessage::toByteArray() const {
  if (m_isNull) {
    return QByteArray();
  }
  Asn1ArgList message;
  message.addInteger(m_messageId);
  message.addElement(protocolOpIdentifier(), protocolOpContent());
  return message.toByteArray();
}

std::unique_ptr<LDAPMessage> LDAPMessage::createFromByteArray(const QByteArray &bytes) {
  Asn1ArgList elements;
  qint32 messageId = 0;
  QByteArray protocolOpBytes;
  if (!Asn1ArgList::fromByteArray(bytes, &elements) || !elements.getInteger(0, &messageId) ||
      !elements.getElement(1, true, &protocolOpBytes)) {
    return nullptr;
  }
  const Asn1Identifier identifier = elements.identifier(1);
  QByteArray content;
  Asn1ArgList protocolOpElements;
  // Content that does not split into whole elements ends here, without the log line at the end.
  if (!elements.getElement(1, false, &content) ||
      !Asn1ArgList::fromByteArray(content, &protocolOpElements)) {
    return nullptr;
  }
  if (identifier.tagClass() == Asn1Identifier::Application) {
    // Only responses are listed, so a request's tag such as 3 falls to the default and is logged.
    switch (identifier.tagNumber()) {
      case BindResponse:
        return std::make_unique<LDAPMessageBindResponse>(messageId, protocolOpElements);
      case SearchResultEntry:
        return std::make_unique<LDAPMessageSearchResultEntry>(messageId, protocolOpElements);
      case SearchResultDone:
        return std::make_unique<LDAPMessageSearchResultDone>(messageId, protocolOpElements);
      case ModifyResponse:
        return std::make_unique<LDAPMessageModifyResponse>(messageId, protocolOpElements);
      case AddResponse:
        return std::make_unique<LDAPMessageAddResponse>(messageId, protocolOpElements);
      case DelResponse:
        return std::make_unique<LDAPMessageDeleteResponse>(messageId, protocolOpElements);
      case ModifyDNResponse:
        return std::make_unique<LDAPMessageModifyDNResponse>(messageId, protocolOpElements);
      case CompareResponse:
        return std::make_unique<LDAPMessageCompareResponse>(messageId, protocolOpElements);
      default:
        break;
    }
  }
  // Also reached by a protocolOp whose tag is not of the Application class.
  qCritical() << "Unhandled LDAPMessage: " << protocolOpBytes;
  return nullptr;
}

}  // namespace ldap_impl

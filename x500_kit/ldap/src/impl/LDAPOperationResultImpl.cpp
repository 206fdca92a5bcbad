/*
 * Completes an operation from the messages the client passes on: the kind is checked first, then
 * the type and the message id, and only then does the state move to Done.
 */
#include "impl/LDAPOperationResultImpl.h"

#include "impl/LDAPMessageResponses.h"

namespace ldap_impl {

LDAPOperationResultImpl::LDAPOperationResultImpl(LdapClient *client, qint32 messageId)
    : LDAPPendingResult(client, messageId) {}

void LDAPOperationResultImpl::onNewLDAPMessage(const LDAPMessage &message) {
  switch (message.protocolOp()) {
    case LDAPMessage::ModifyResponse:
    case LDAPMessage::AddResponse:
    case LDAPMessage::DelResponse:
    case LDAPMessage::ModifyDNResponse:
    case LDAPMessage::CompareResponse:
      break;
    default:
      return;
  }
  const auto *response = dynamic_cast<const LDAPResultResponse *>(&message);
  if (response == nullptr || message.messageId() != messageId()) {
    return;
  }
  // Stored before setState, whose stateChanged signal can run a receiver at once that reads
  // result().
  m_result = response->ldapResult();
  setState(Done);
}

}  // namespace ldap_impl

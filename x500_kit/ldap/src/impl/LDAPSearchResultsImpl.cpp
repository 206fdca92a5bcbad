#include "impl/LDAPSearchResultsImpl.h"

#include "impl/LDAPMessageResponses.h"

namespace ldap_impl {

LDAPSearchResultsImpl::LDAPSearchResultsImpl(LdapClient *client, qint32 messageId,
                                             const LdapSearchParams &searchParams)
    : LDAPPendingResult(client, messageId, searchParams) {}

void LDAPSearchResultsImpl::onNewLDAPMessage(const LDAPMessage &message) {
  if (message.messageId() != messageId()) {
    return;
  }
  if (message.protocolOp() == LDAPMessage::SearchResultEntry) {
    if (const auto *entry = dynamic_cast<const LDAPMessageSearchResultEntry *>(&message)) {
      m_entries.append(entry->entry());
    }
  } else if (message.protocolOp() == LDAPMessage::SearchResultDone) {
    if (const auto *done = dynamic_cast<const LDAPMessageSearchResultDone *>(&message)) {
      m_result = done->ldapResult();
      setState(Done);
    }
  }
}

}  // namespace ldap_impl

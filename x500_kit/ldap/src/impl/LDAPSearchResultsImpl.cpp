/*
 * Gathers one search's entries and final result, and remembers why the answer may be incomplete.
 * Messages and failure notices come from the client and are matched by message id, and
 * incompleteReason sums up what they left behind.
 */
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

void LDAPSearchResultsImpl::onOperationFailed(qint32 messageId, const QString &reason) {
  // Failed at once, so the owner learns the reason before it hears of the client's end.
  if (state() == Pending && (messageId == -1 || messageId == this->messageId())) {
    // Set before setState, so a receiver of stateChanged already finds the reason.
    m_reason = reason;
    setState(Failed);
  }
}

// The state stays pending, so the search can still reach Done with a reason recorded. The first
// drop's text is kept, but a later onOperationFailed replaces it.
void LDAPSearchResultsImpl::onMessageDropped(qint32 messageId) {
  if (state() == Pending && (messageId == -1 || messageId == this->messageId()) &&
      m_reason.isEmpty()) {
    m_reason = QStringLiteral("an LDAP message of the search was dropped as unreadable");
  }
}

// A recorded reason comes first, even over Done with Success. The empty string is also the answer
// while a search is pending with nothing dropped.
QString LDAPSearchResultsImpl::incompleteReason() const {
  if (!m_reason.isEmpty()) {
    return m_reason;
  }
  if (state() == Failed) {
    return QStringLiteral("the connection to the directory server failed");
  }
  if (state() == Done && m_result.code() != LdapResultCode::Success) {
    return QStringLiteral("the directory server ended the search with ") + m_result.toString();
  }
  return QString();
}

}  // namespace ldap_impl

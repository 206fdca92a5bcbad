#pragma once

#include "LdapSearchResults.h"
#include "impl/LDAPMessage.h"
#include "impl/LDAPPendingResult.h"

namespace ldap_impl {

// The client that creates it hands it every received message, synchronously.
class LDAPSearchResultsImpl : public LDAPPendingResult<LdapSearchResults> {
  Q_OBJECT

 public:
  LDAPSearchResultsImpl(LdapClient *client, qint32 messageId,
                        const LdapSearchParams &searchParams);

  const QList<LdapEntry> &entries() const override { return m_entries; }
  const LdapResult &result() const override { return m_result; }
  QString incompleteReason() const override;

  // Entries with this message id are kept in any state; the SearchResultDone with this id
  // completes the search (also after a failure) and its result is kept, a later one replacing
  // it. Everything else is ignored.
  void onNewLDAPMessage(const LDAPMessage &message);
  // From the client, before it fails: why this search (or, for -1, every search) failed.
  // A pending search fails at once with that reason.
  void onOperationFailed(qint32 messageId, const QString &reason);
  // From the client: a message of this search (or, for -1, of an unknown one) was dropped.
  void onMessageDropped(qint32 messageId);

 private:
  QList<LdapEntry> m_entries;
  LdapResult m_result;
  QString m_reason;
};

}  // namespace ldap_impl

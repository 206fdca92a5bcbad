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

  // Entries with this message id are kept in any state; the SearchResultDone with this id
  // completes the search (also after a failure) and its result is kept, a later one replacing
  // it. Everything else is ignored.
  void onNewLDAPMessage(const LDAPMessage &message);

 private:
  QList<LdapEntry> m_entries;
  LdapResult m_result;
};

}  // namespace ldap_impl

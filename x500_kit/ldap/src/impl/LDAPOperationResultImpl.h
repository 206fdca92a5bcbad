#pragma once

#include "LdapOperationResult.h"
#include "impl/LDAPMessage.h"
#include "impl/LDAPPendingResult.h"

namespace ldap_impl {

// The client that creates it hands it every received message, synchronously.
class LDAPOperationResultImpl : public LDAPPendingResult<LdapOperationResult> {
  Q_OBJECT

 public:
  LDAPOperationResultImpl(LdapClient *client, qint32 messageId);

  const LdapResult &result() const override { return m_result; }

  // A modify, add, delete, modify DN or compare response with this message id completes the
  // operation, also after a failure; a later one replaces the result. Everything else is
  // ignored.
  void onNewLDAPMessage(const LDAPMessage &message);

 private:
  LdapResult m_result;
};

}  // namespace ldap_impl

#pragma once

#include <QObject>
#include <utility>

#include "LdapClient.h"

namespace ldap_impl {

// What an operation result and a search result share: the client that made it (also its
// parent), the request's message id, and a state that fails while pending when the client loses
// its connection or its bind (not on a return to Connected, as after an unbind).
template <typename Result>
class LDAPPendingResult : public Result {
 public:
  LdapClient *client() const override { return m_client; }
  const int &state() const override { return m_state; }
  qint32 messageId() const { return m_messageId; }

 protected:
  // Result's constructor takes resultArgs followed by the parent.
  template <typename... ResultArgs>
  LDAPPendingResult(LdapClient *client, qint32 messageId, ResultArgs &&...resultArgs)
      : Result(std::forward<ResultArgs>(resultArgs)..., client),
        m_client(client),
        m_messageId(messageId) {
    QObject::connect(client, &LdapClient::stateChanged, this, [this] {
      const int clientState = m_client->state();
      if (m_state == Result::Pending &&
          (clientState == LdapClient::Disconnected || clientState == LdapClient::BindFailed ||
           clientState == LdapClient::Error)) {
        setState(Result::Failed);
      }
    });
  }

  // Emits stateChanged on a real change only.
  void setState(int state) {
    if (m_state != state) {
      m_state = state;
      emit this->stateChanged();
    }
  }

 private:
  LdapClient *m_client;
  int m_state = Result::Pending;
  qint32 m_messageId;
};

}  // namespace ldap_impl

#pragma once

#include "LdapClient.h"
#include "impl/LDAPReceiveBuffer.h"

namespace ldap_impl {

class LDAPMessage;
class LDAPSocket;

// The client of createLdapClient. Every request takes the next message id (from 1, shared by
// all operations, never reused); received messages are handed on one per event-loop turn
// through newLDAPMessage, to the client itself (bind responses) and to its pending results.
class LDAPClientImpl : public LdapClient {
  Q_OBJECT

 public:
  explicit LDAPClientImpl(QObject *parent);
  ~LDAPClientImpl() override;

  void connect(const QString &host, quint16 port, bool isTls) override;
  void bind(const QString &dn, const QString &password) override;
  void unbind() override;
  LdapSearchResults *search(const LdapSearchParams &searchParams) override;
  LdapOperationResult *add(const QString &dn, const QList<LdapAttribute> &attributes) override;
  LdapOperationResult *deleteEntry(const QString &dn) override;
  LdapOperationResult *compare(const QString &dn, const QString &attributeDescription,
                               const QByteArray &assertionValue) override;
  LdapOperationResult *modifyDn(const QString &dn, const QString &newRdn, bool deleteOldRdn,
                                const QString &newSuperior) override;
  LdapOperationResult *modify(const QString &dn,
                              const QList<LdapModifyOption> &modifyOptions) override;
  int state() const override { return m_state; }

  // The current connection; replaced by every connect.
  LDAPSocket *socket() const { return m_socket; }

 signals:
  // Valid only during the emission: receivers copy what they keep.
  void newLDAPMessage(const ldap_impl::LDAPMessage &message);

 private slots:
  void onSocketReady();
  void onSocketError();
  void onSocketDisconnected();
  void onSocketReadyRead();
  void onNewLDAPMessage(const ldap_impl::LDAPMessage &message);

 private:
  qint32 takeMessageId();
  void send(const LDAPMessage &request);
  LdapOperationResult *sendOperation(const LDAPMessage &request);
  void setState(int state);
  // Hands on the first whole message of the buffer and schedules the next for the next turn.
  void takeOneMessage();
  // Error is final: the socket is no longer heard and what it sent is dropped.
  void fail();

  int m_state = Disconnected;
  LDAPSocket *m_socket = nullptr;
  LDAPReceiveBuffer m_receiveBuffer;
  qint32 m_nextMessageId = 1;
  bool m_isTakeScheduled = false;
};

}  // namespace ldap_impl

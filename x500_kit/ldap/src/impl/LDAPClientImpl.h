#pragma once

#include <QFutureWatcher>
#include <QHash>
#include <functional>
#include <memory>

#include "LdapClient.h"
#include "impl/LDAPReceiveBuffer.h"

class QTimer;

namespace ldap_impl {

class LDAPMessage;
class LDAPSocket;

// The client of createLdapClient. Every request takes the next message id (from 1, shared by
// all operations, never reused); received messages are handed on one per event-loop turn
// through newLDAPMessage, to the client itself (bind responses) and to its pending results.
// The socket is read a slice per turn and never beyond one whole message ahead, so a peer that
// floods it holds neither the memory nor the thread. A large message is decoded on a worker
// thread; until it comes back nothing more is read or handed on, so the order stays that of
// the stream. A message with an id that no pending operation has is dropped and logged; an
// operation not answered within its time-out, a search over the entry or octet limits and a
// message over the size limit end the client in Error.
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
  void setOperationTimeoutMillis(int millis) override { m_operationTimeoutMillis = millis; }

  // What the socket is asked for at most per turn; more than its own buffer holds.
  static constexpr qint64 kReadSliceOctets = 64 * 1024;
  // Messages of this many content octets and more are decoded on a worker thread: one near the
  // size limit takes up to seconds, while one below this takes well under a millisecond.
  static constexpr qsizetype kWorkerDecodeOctets = 64 * 1024;

  // A received message as decoding leaves it.
  struct DecodedMessage {
    // Null when the content is not a message the client reads.
    std::shared_ptr<const LDAPMessage> message;
    // The message's id; for one that cannot be read, its first element's where that is an
    // integer, else -1.
    qint32 messageId = -1;
    qint64 contentOctets = 0;
  };
  using Decoder = std::function<DecodedMessage(const LDAPMessageEnvelope &envelope)>;
  // Safe on any thread.
  static DecodedMessage decode(const LDAPMessageEnvelope &envelope);
  // Decodes the large messages from now on, on the worker thread; decode by default. Tests wrap
  // decode in it to hold a decode in flight.
  void setWorkerDecoder(Decoder decoder) { m_workerDecoder = std::move(decoder); }

  // The current connection; replaced by every connect.
  LDAPSocket *socket() const { return m_socket; }

 signals:
  // Valid only during the emission: receivers copy what they keep.
  void newLDAPMessage(const ldap_impl::LDAPMessage &message);
  // Before the client fails for the operation with this id (-1: for all).
  void operationFailed(qint32 messageId, const QString &reason);
  // A message of this pending operation (-1: of one whose id could not be read) was dropped.
  void messageDropped(qint32 messageId);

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
  void readSlice();
  void decodeOnWorker(const LDAPMessageEnvelope &envelope);
  void onWorkerDecoded();
  // Drops the large message being decoded, if any; it will not be handed on.
  void dropWorkerDecode();
  void handOn(const DecodedMessage &decoded);
  void startOperation(qint32 messageId, bool isSearch);
  void finishOperation(qint32 messageId);
  void onOperationTimeout(qint32 messageId);
  // Closes the connection after the reason is given to the pending results; the client fails.
  void abortConnection(qint32 messageId, const QString &reason);
  // Error is final: the socket is no longer heard and what it sent is dropped.
  void fail();

  int m_state = Disconnected;
  LDAPSocket *m_socket = nullptr;
  LDAPReceiveBuffer m_receiveBuffer;
  qint32 m_nextMessageId = 1;
  bool m_isTakeScheduled = false;
  // While set, a large message is being decoded and the stream waits for it.
  QFutureWatcher<DecodedMessage> *m_workerDecode = nullptr;
  Decoder m_workerDecoder = &LDAPClientImpl::decode;

  struct PendingOperation {
    QTimer *timer = nullptr;
    bool isSearch = false;
    qint64 entries = 0;
    qint64 octets = 0;
  };
  // By message id, until the final response.
  QHash<qint32, PendingOperation> m_pending;
  int m_operationTimeoutMillis = kDefaultOperationTimeoutMillis;
};

}  // namespace ldap_impl

/*
 * Runs one LDAP connection as an event-driven state machine. Requests are allowed by state,
 * numbered, written to the socket and entered in m_pending with a timer. Incoming octets go from
 * the socket through the receive buffer to decode, on this thread or on a worker, and then to
 * handOn, which matches them to the pending operation and emits them. The flag for a scheduled
 * turn and the pointer to a running decode together make sure that one message is taken at a time,
 * in stream order. Failures meet in fail, which clears the shared state before it announces Error.
 */
#include "impl/LDAPClientImpl.h"

#include <QDebug>
#include <QPointer>
#include <QPromise>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include "LdapAttribute.h"
#include "LdapModifyOption.h"
#include "LdapSearchResults.h"
#include "Asn1ArgList.h"
#include "impl/LDAPMessageEnvelope.h"
#include "impl/LDAPMessageRequests.h"
#include "impl/LDAPMessageResponses.h"
#include "impl/LDAPOperationResultImpl.h"
#include "impl/LDAPSearchResultsImpl.h"
#include "impl/LDAPSocket.h"

namespace ldap_impl {

namespace {

constexpr quint16 kLdapPort = 389;
constexpr quint16 kLdapsPort = 636;

// Refuses, after the Critical line, a request with an attribute that has no values: a server
// would refuse it, or take a delete without values for the whole attribute.
bool hasEmptyAttribute(const char *operation, const QList<LdapAttribute> &attributes) {
  for (const LdapAttribute &attribute : attributes) {
    if (attribute.values().isEmpty()) {
      // noquote keeps the operation name bare, while toString formats the attribute name with
      // quotes of its own, so an empty name still shows in the log.
      qCritical().noquote() << "Can't do LDAP" << operation
                            << "operation with empty LdapAttribute values, LdapAttribute name: "
                            << QDebug::toString(attribute.type());
      return true;
    }
  }
  return false;
}

// Decodes the large messages of all clients, each client's one at a time. Waits for the
// decodes still running when the process ends.
QThreadPool &decodeThreadPool() {
  static QThreadPool pool;
  // The initializer of a function-local static runs once, even when threads race to it, so the
  // pool is configured before the first caller gets it.
  static const bool isSetUp = [] {
    // Between one and two threads: 8 cores give 2, a single core gives 1.
    pool.setMaxThreadCount(qBound(1, QThread::idealThreadCount(), 2));
    pool.setObjectName(QStringLiteral("LDAPMessageDecoder"));
    return true;
  }();
  static_cast<void>(isSetUp);
  return pool;
}

}  // namespace

// The first socket is a placeholder that is not connected; it lets socket() and the clean-up in
// connect work without a null check.
LDAPClientImpl::LDAPClientImpl(QObject *parent)
    : LdapClient(parent), m_socket(new LDAPSocket(this)) {
  // Qt calls slots in the order of their connection, so the client has updated its state for a
  // bind response before receivers connected later hear of it.
  QObject::connect(this, &LDAPClientImpl::newLDAPMessage, this,
                   &LDAPClientImpl::onNewLDAPMessage);
}

LDAPClientImpl::~LDAPClientImpl() = default;

void LDAPClientImpl::connect(const QString &host, quint16 port, bool isTls) {
  // The state stays Disconnected until the socket is ready, so a second call during a connection
  // attempt gets past this check and replaces that attempt. In Error, which is final, the call
  // does nothing.
  if (m_state != Disconnected) {
    return;
  }
  // An unusual pairing of port and TLS is only logged; the connection goes ahead as asked.
  if (port == kLdapPort && isTls) {
    qWarning() << "You set LDAP port 389 AND using SSL, double check that you NEED SSL for this "
                  "port.";
  } else if (port == kLdapsPort && !isTls) {
    qWarning() << "You set LDAP port 636 AND NOT using SSL, double check that you DON'T NEED "
                  "SSL for this port.";
  }
  // A decode still running belongs to the previous socket, and its message must not be handed on
  // as part of the new stream.
  dropWorkerDecode();
  // Not deleted at once: connect may be called from the old socket's own disconnected signal.
  QObject::disconnect(m_socket, nullptr, this, nullptr);
  // The old socket's signals to this client are cut by now, so the abort can't reach
  // onSocketDisconnected or onSocketError.
  m_socket->abort();
  m_socket->deleteLater();
  m_socket = new LDAPSocket(this);
  // With TLS, connected comes before the handshake and encrypted after it. Waiting for encrypted
  // keeps the state from becoming Connected, and so a bind from being sent, too early.
  QObject::connect(m_socket, isTls ? &QSslSocket::encrypted : &QSslSocket::connected, this,
                   &LDAPClientImpl::onSocketReady);
  QObject::connect(m_socket, &QSslSocket::errorOccurred, this, &LDAPClientImpl::onSocketError);
  QObject::connect(m_socket, &QSslSocket::disconnected, this,
                   &LDAPClientImpl::onSocketDisconnected);
  QObject::connect(m_socket, &QSslSocket::readyRead, this, &LDAPClientImpl::onSocketReadyRead);
  m_socket->connectTo(host, port, isTls);
}

void LDAPClientImpl::bind(const QString &dn, const QString &password) {
  // Only Connected will do: a bind while already Bound, or after BindFailed, is silently ignored.
  if (m_state != Connected) {
    return;
  }
  const qint32 messageId = takeMessageId();
  send(LDAPMessageBindRequest(messageId, dn, password));
  // There is no result object for a bind. Its answer reaches onNewLDAPMessage, which turns it into
  // Bound or BindFailed.
  startOperation(messageId, false);
}

void LDAPClientImpl::unbind() {
  if (m_state != Bound) {
    return;
  }
  // LDAP defines no response to an unbind, so no pending operation or timer is started and the
  // state changes at once.
  send(LDAPMessageUnbindRequest(takeMessageId()));
  setState(Connected);
}

LdapSearchResults *LDAPClientImpl::search(const LdapSearchParams &searchParams) {
  if (m_state != Bound) {
    return nullptr;
  }
  const qint32 messageId = takeMessageId();
  send(LDAPMessageSearchRequest(messageId, searchParams));
  // Marking the operation as a search makes handOn count its entries and octets against the
  // limits.
  startOperation(messageId, true);
  auto *results = new LDAPSearchResultsImpl(this, messageId, searchParams);
  // The connections are made before control returns to the event loop, so the results object is
  // listening when the first entry is handed on.
  QObject::connect(this, &LDAPClientImpl::newLDAPMessage, results,
                   &LDAPSearchResultsImpl::onNewLDAPMessage);
  QObject::connect(this, &LDAPClientImpl::operationFailed, results,
                   &LDAPSearchResultsImpl::onOperationFailed);
  QObject::connect(this, &LDAPClientImpl::messageDropped, results,
                   &LDAPSearchResultsImpl::onMessageDropped);
  return results;
}

LdapOperationResult *LDAPClientImpl::add(const QString &dn,
                                         const QList<LdapAttribute> &attributes) {
  if (m_state != Bound) {
    return nullptr;
  }
  // Checked before takeMessageId, so a refused request uses up no id and leaves nothing pending.
  if (hasEmptyAttribute("Add", attributes)) {
    return nullptr;
  }
  return sendOperation(LDAPMessageAddRequest(takeMessageId(), dn, attributes));
}

LdapOperationResult *LDAPClientImpl::deleteEntry(const QString &dn) {
  if (m_state != Bound) {
    return nullptr;
  }
  return sendOperation(LDAPMessageDeleteRequest(takeMessageId(), dn));
}

LdapOperationResult *LDAPClientImpl::compare(const QString &dn,
                                             const QString &attributeDescription,
                                             const QByteArray &assertionValue) {
  if (m_state != Bound) {
    return nullptr;
  }
  return sendOperation(
      LDAPMessageCompareRequest(takeMessageId(), dn, attributeDescription, assertionValue));
}

LdapOperationResult *LDAPClientImpl::modifyDn(const QString &dn, const QString &newRdn,
                                              bool deleteOldRdn, const QString &newSuperior) {
  if (m_state != Bound) {
    return nullptr;
  }
  return sendOperation(
      LDAPMessageModifyDNRequest(takeMessageId(), dn, newRdn, deleteOldRdn, newSuperior));
}

LdapOperationResult *LDAPClientImpl::modify(const QString &dn,
                                            const QList<LdapModifyOption> &modifyOptions) {
  if (m_state != Bound) {
    return nullptr;
  }
  // The attributes are collected just for the check below; the request itself is built from the
  // options, which also carry the kind of change.
  QList<LdapAttribute> attributes;
  attributes.reserve(modifyOptions.size());
  for (const LdapModifyOption &option : modifyOptions) {
    attributes.append(option.attribute());
  }
  if (hasEmptyAttribute("MODIFY", attributes)) {
    return nullptr;
  }
  return sendOperation(LDAPMessageModifyRequest(takeMessageId(), dn, modifyOptions));
}

// Gives the current value, then advances: a bind, a search and an unbind on a new client get 1, 2
// and 3.
qint32 LDAPClientImpl::takeMessageId() { return m_nextMessageId++; }

void LDAPClientImpl::send(const LDAPMessage &request) {
  m_socket->write(LDAPMessageEnvelope(request).toByteArray());
}

// Shared path of the requests that end with a single response. The request is encoded and its id
// read during the call, so callers may pass a temporary.
LdapOperationResult *LDAPClientImpl::sendOperation(const LDAPMessage &request) {
  send(request);
  startOperation(request.messageId(), false);
  auto *result = new LDAPOperationResultImpl(this, request.messageId());
  QObject::connect(this, &LDAPClientImpl::newLDAPMessage, result,
                   &LDAPOperationResultImpl::onNewLDAPMessage);
  return result;
}

// Announces real changes only. fail sets the state without it, because the clean-up has to come
// before the signal.
void LDAPClientImpl::setState(int state) {
  if (m_state != state) {
    m_state = state;
    emit stateChanged();
  }
}

void LDAPClientImpl::onSocketReady() { setState(Connected); }

void LDAPClientImpl::onSocketError() {
  // Keeps a further error from running the clean-up again and announcing Error twice.
  if (m_state != Error) {
    fail();
  }
}

// The signal comes last, so that a receiver of stateChanged finds the buffer, the running decode
// and the pending operations already gone.
void LDAPClientImpl::fail() {
  m_state = Error;
  QObject::disconnect(m_socket, nullptr, nullptr, nullptr);
  m_receiveBuffer.clear();
  dropWorkerDecode();
  for (const PendingOperation &operation : std::as_const(m_pending)) {
    delete operation.timer;
  }
  m_pending.clear();
  emit stateChanged();
}

// The order matters. The pending results get the reason first; then the socket is silenced, since
// its disconnected signal during abort would set the state to Disconnected; fail then sets Error.
void LDAPClientImpl::abortConnection(qint32 messageId, const QString &reason) {
  emit operationFailed(messageId, reason);
  QObject::disconnect(m_socket, nullptr, nullptr, nullptr);
  m_socket->abort();
  fail();
}

// The timer runs once from the sending of the request and is not restarted by search entries, so
// the time-out covers a search up to its SearchResultDone.
void LDAPClientImpl::startOperation(qint32 messageId, bool isSearch) {
  auto *timer = new QTimer(this);
  timer->setSingleShot(true);
  QObject::connect(timer, &QTimer::timeout, this,
                   [this, messageId] { onOperationTimeout(messageId); });
  timer->start(m_operationTimeoutMillis);
  m_pending.insert(messageId, PendingOperation{timer, isSearch});
}

// Deleting the timer is what keeps an answered operation from timing out. An id that is not
// pending is ignored.
void LDAPClientImpl::finishOperation(qint32 messageId) {
  const auto it = m_pending.constFind(messageId);
  if (it != m_pending.cend()) {
    delete it->timer;
    m_pending.erase(it);
  }
}

void LDAPClientImpl::onOperationTimeout(qint32 messageId) {
  qWarning().nospace() << "LDAP operation with message id " << messageId << " not answered within "
                       << m_operationTimeoutMillis << " ms, directory server: "
                       << m_socket->peer();
  // One late answer ends the whole connection, and with it the other pending operations.
  abortConnection(messageId, QStringLiteral("the directory server did not answer within %1 ms")
                                 .arg(m_operationTimeoutMillis));
}

void LDAPClientImpl::onSocketDisconnected() { setState(Disconnected); }

void LDAPClientImpl::onSocketReadyRead() {
  if (m_state == Disconnected || m_state == Error) {
    return;
  }
  // A scheduled turn reads what came meanwhile, and so does the turn after a decode.
  if (!m_isTakeScheduled && m_workerDecode == nullptr) {
    // Called directly rather than through a timer, so the first message of a quiet connection is
    // not delayed by a turn.
    takeOneMessage();
  }
}

// Since a slice is larger than the socket's buffer limit, a single read can empty a full buffer
// when there is room for it.
static_assert(LDAPClientImpl::kReadSliceOctets > LDAPSocket::kReadBufferOctets);

void LDAPClientImpl::readSlice() {
  // A whole message fits below the limit, so the first one is always complete by then.
  const qint64 room = LDAPReceiveBuffer::kMaxMessageOctets - m_receiveBuffer.size();
  if (room > 0 && m_socket->bytesAvailable() > 0) {
    // The smaller bound wins: with 100 octets of room left, at most 100 are read and the rest
    // stays in the socket.
    m_receiveBuffer.append(m_socket->read(qMin(room, kReadSliceOctets)));
  }
  noteBufferedOctets(m_receiveBuffer.size() + m_socket->bytesAvailable());
}

void LDAPClientImpl::takeOneMessage() {
  // Cleared before the early return, or a turn that finds a decode running would leave the flag
  // set and onSocketReadyRead would stop taking messages.
  m_isTakeScheduled = false;
  if (m_state == Disconnected || m_state == Error || m_workerDecode != nullptr) {
    return;
  }
  LDAPMessageEnvelope envelope;
  qint64 announcedOctets = 0;
  // Tried before reading: if one slice brought three small messages, the following turns serve the
  // second and third from the buffer without touching the socket.
  LDAPReceiveBuffer::Take take = m_receiveBuffer.take(&envelope, &announcedOctets);
  // Read only for a message not yet whole, so the buffer holds one message and a slice at most.
  if (take == LDAPReceiveBuffer::Take::Incomplete) {
    readSlice();
    take = m_receiveBuffer.take(&envelope, &announcedOctets);
  }
  switch (take) {
    case LDAPReceiveBuffer::Take::Incomplete:
      // What the socket still holds is read in the next turn; else the next readyRead comes.
      if (m_socket->bytesAvailable() > 0) {
        m_isTakeScheduled = true;
        QTimer::singleShot(0, this, &LDAPClientImpl::takeOneMessage);
      }
      return;
    case LDAPReceiveBuffer::Take::Unreadable:
      qCritical() << "Unreadable LDAPMessage, connection: " << m_socket->peer();
      // Once the framing is lost, the start of the next message can't be found, so the connection
      // ends; -1 addresses all operations.
      abortConnection(-1, QStringLiteral("an LDAP message could not be read"));
      return;
    case LDAPReceiveBuffer::Take::TooLarge:
      qCritical().nospace() << "LDAP message of " << announcedOctets
                            << " octets is over the limit of "
                            << LDAPReceiveBuffer::kMaxMessageOctets
                            << " octets, closing the connection: " << m_socket->peer();
      abortConnection(-1, QStringLiteral("an LDAP message was over the size limit"));
      return;
    case LDAPReceiveBuffer::Take::Message:
      break;
  }
  // The bound is inclusive: 65536 content octets go to the worker, 65535 are decoded here. No turn
  // is scheduled for the worker case, as onWorkerDecoded does that.
  if (envelope.contentSize() >= kWorkerDecodeOctets) {
    decodeOnWorker(envelope);
    return;
  }
  // The event loop runs between two messages, so a burst does not hold the thread.
  m_isTakeScheduled = true;
  QTimer::singleShot(0, this, &LDAPClientImpl::takeOneMessage);
  // Comes last because receivers may run any code, even a nested event loop. The flag set above
  // keeps a readyRead in there from taking the next message ahead of its turn.
  handOn(decode(envelope));
}

LDAPClientImpl::DecodedMessage LDAPClientImpl::decode(const LDAPMessageEnvelope &envelope) {
  const QByteArray content = envelope.content();
  DecodedMessage decoded;
  decoded.contentOctets = content.size();
  decoded.message = LDAPMessage::createFromByteArray(content);
  if (decoded.message != nullptr && !decoded.message->isNull()) {
    decoded.messageId = decoded.message->messageId();
    return decoded;
  }
  // A null message has lost its id (setNull makes it -1), so the id is read again from the raw
  // elements. With it, handOn can tell the right operation that a message of it was dropped.
  decoded.message.reset();
  Asn1ArgList elements;
  if (!Asn1ArgList::fromByteArray(content, &elements) ||
      !elements.getInteger(0, &decoded.messageId)) {
    decoded.messageId = -1;
  }
  return decoded;
}

void LDAPClientImpl::decodeOnWorker(const LDAPMessageEnvelope &envelope) {
  // QPromise can be moved but not copied; sharing it keeps the task copyable, as std::function
  // requires.
  auto promise = std::make_shared<QPromise<DecodedMessage>>();
  // A child: a client that goes first takes the answer with it, and the worker's result is
  // then dropped there.
  m_workerDecode = new QFutureWatcher<DecodedMessage>(this);
  // Connected before setFuture, so that a decode that finishes quickly can't signal unheard.
  QObject::connect(m_workerDecode, &QFutureWatcherBase::finished, this,
                   &LDAPClientImpl::onWorkerDecoded);
  m_workerDecode->setFuture(promise->future());
  promise->start();
  // The task holds its own promise, envelope and decoder and does not touch the client, which may
  // change or be destroyed meanwhile.
  decodeThreadPool().start([promise, envelope = envelope, decoder = m_workerDecoder]() mutable {
    promise->addResult(decoder(envelope));
    // The envelope shares the receive buffer's octets: let go of them before the client reads
    // on, or its next append would copy the whole buffer.
    envelope = LDAPMessageEnvelope();
    promise->finish();
  });
}

void LDAPClientImpl::onWorkerDecoded() {
  QFutureWatcher<DecodedMessage> *watcher = m_workerDecode;
  // Cleared first, since a set pointer makes takeOneMessage return without taking anything.
  m_workerDecode = nullptr;
  // This runs inside the watcher's own finished signal, so the watcher must outlive the call.
  watcher->deleteLater();
  QFuture<DecodedMessage> future = watcher->future();
  if (future.resultCount() == 0) {
    return;
  }
  DecodedMessage decoded = future.takeResult();
  // A disconnect does not cancel the decode, so its message may arrive after the connection ended
  // and is then not handed on.
  if (m_state != Disconnected && m_state != Error) {
    m_isTakeScheduled = true;
    QTimer::singleShot(0, this, &LDAPClientImpl::takeOneMessage);
    handOn(decoded);
  }
  // A large entry that no receiver kept may hold a million values: freed there, not here.
  decodeThreadPool().start([message = std::move(decoded.message)] {});
}

void LDAPClientImpl::dropWorkerDecode() {
  // Deleting the watcher only stops the notification; the worker finishes its decode, and the
  // result goes with the promise.
  delete m_workerDecode;
  m_workerDecode = nullptr;
}

void LDAPClientImpl::handOn(const DecodedMessage &decoded) {
  const LDAPMessage *message = decoded.message.get();
  const bool isReadable = message != nullptr;
  const qint32 messageId = decoded.messageId;
  const auto it = m_pending.find(messageId);
  // An id that could not be read is -1, which no operation has.
  if ((isReadable || messageId != -1) && it == m_pending.end()) {
    qWarning() << "Dropped LDAP message with unknown message id: " << messageId
               << ", connection: " << m_socket->peer();
    return;
  }
  if (!isReadable) {
    qWarning() << "Dropped unreadable LDAP message, connection: " << m_socket->peer();
    // The operation stays pending: its timer runs on, and a later final response still completes
    // it.
    emit messageDropped(messageId);
    return;
  }
  switch (message->protocolOp()) {
    case LDAPMessage::SearchResultEntry:
      if (it->isSearch) {
        it->entries += 1;
        it->octets += decoded.contentOctets;
        // Exactly kMaxEntries entries still pass; the next one ends the connection.
        if (it->entries > LdapSearchResults::kMaxEntries ||
            it->octets > LdapSearchResults::kMaxOctets) {
          qWarning().nospace() << "LDAP search with message id " << messageId
                               << " returned more than " << LdapSearchResults::kMaxEntries
                               << " entries or " << LdapSearchResults::kMaxOctets
                               << " octets, directory server: " << m_socket->peer();
          abortConnection(messageId,
                          QStringLiteral("the search returned more than %1 entries or %2 octets")
                              .arg(LdapSearchResults::kMaxEntries)
                              .arg(LdapSearchResults::kMaxOctets));
          // The abort has emptied m_pending, so the iterator is no longer valid, and the entry
          // over the limit is not emitted.
          return;
        }
      }
      break;
    case LDAPMessage::BindResponse:
    case LDAPMessage::SearchResultDone:
    case LDAPMessage::ModifyResponse:
    case LDAPMessage::AddResponse:
    case LDAPMessage::DelResponse:
    case LDAPMessage::ModifyDNResponse:
    case LDAPMessage::CompareResponse:
      // Done before the emission, so receivers see the operation as over. The iterator must not be
      // used after this.
      finishOperation(messageId);
      break;
    default:
      break;
  }
  emit newLDAPMessage(*message);
}

void LDAPClientImpl::onNewLDAPMessage(const LDAPMessage &message) {
  if (message.protocolOp() != LDAPMessage::BindResponse) {
    return;
  }
  // The cast relies on createFromByteArray, which builds this class for the BindResponse tag.
  const auto &response = static_cast<const LDAPMessageBindResponse &>(message);
  if (response.ldapResult().code() == LdapResultCode::Success) {
    setState(Bound);
  } else {
    qDebug() << "LDAP bind error, result: " << response.ldapResult().toString();
    setState(BindFailed);
  }
}

}  // namespace ldap_impl

// The client starts Disconnected and opens no connection until connect is called.
LdapClient *createLdapClient(QObject *parent) { return new ldap_impl::LDAPClientImpl(parent); }

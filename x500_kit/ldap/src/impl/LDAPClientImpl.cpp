#include "impl/LDAPClientImpl.h"

#include <QDebug>
#include <QPointer>
#include <QTimer>

#include "LdapAttribute.h"
#include "LdapModifyOption.h"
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
      qCritical().noquote() << "Can't do LDAP" << operation
                            << "operation with empty LdapAttribute values, LdapAttribute name: "
                            << QDebug::toString(attribute.type());
      return true;
    }
  }
  return false;
}

}  // namespace

LDAPClientImpl::LDAPClientImpl(QObject *parent)
    : LdapClient(parent), m_socket(new LDAPSocket(this)) {
  QObject::connect(this, &LDAPClientImpl::newLDAPMessage, this,
                   &LDAPClientImpl::onNewLDAPMessage);
}

LDAPClientImpl::~LDAPClientImpl() = default;

void LDAPClientImpl::connect(const QString &host, quint16 port, bool isTls) {
  if (m_state != Disconnected) {
    return;
  }
  if (port == kLdapPort && isTls) {
    qWarning() << "You set LDAP port 389 AND using SSL, double check that you NEED SSL for this "
                  "port.";
  } else if (port == kLdapsPort && !isTls) {
    qWarning() << "You set LDAP port 636 AND NOT using SSL, double check that you DON'T NEED "
                  "SSL for this port.";
  }
  // Not deleted at once: connect may be called from the old socket's own disconnected signal.
  QObject::disconnect(m_socket, nullptr, this, nullptr);
  m_socket->abort();
  m_socket->deleteLater();
  m_socket = new LDAPSocket(this);
  QObject::connect(m_socket, isTls ? &QSslSocket::encrypted : &QSslSocket::connected, this,
                   &LDAPClientImpl::onSocketReady);
  QObject::connect(m_socket, &QSslSocket::errorOccurred, this, &LDAPClientImpl::onSocketError);
  QObject::connect(m_socket, &QSslSocket::disconnected, this,
                   &LDAPClientImpl::onSocketDisconnected);
  QObject::connect(m_socket, &QSslSocket::readyRead, this, &LDAPClientImpl::onSocketReadyRead);
  m_socket->connectTo(host, port, isTls);
}

void LDAPClientImpl::bind(const QString &dn, const QString &password) {
  if (m_state != Connected) {
    return;
  }
  send(LDAPMessageBindRequest(takeMessageId(), dn, password));
}

void LDAPClientImpl::unbind() {
  if (m_state != Bound) {
    return;
  }
  send(LDAPMessageUnbindRequest(takeMessageId()));
  setState(Connected);
}

LdapSearchResults *LDAPClientImpl::search(const LdapSearchParams &searchParams) {
  if (m_state != Bound) {
    return nullptr;
  }
  const qint32 messageId = takeMessageId();
  send(LDAPMessageSearchRequest(messageId, searchParams));
  auto *results = new LDAPSearchResultsImpl(this, messageId, searchParams);
  QObject::connect(this, &LDAPClientImpl::newLDAPMessage, results,
                   &LDAPSearchResultsImpl::onNewLDAPMessage);
  return results;
}

LdapOperationResult *LDAPClientImpl::add(const QString &dn,
                                         const QList<LdapAttribute> &attributes) {
  if (m_state != Bound) {
    return nullptr;
  }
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

qint32 LDAPClientImpl::takeMessageId() { return m_nextMessageId++; }

void LDAPClientImpl::send(const LDAPMessage &request) {
  m_socket->write(LDAPMessageEnvelope(request).toByteArray());
}

LdapOperationResult *LDAPClientImpl::sendOperation(const LDAPMessage &request) {
  send(request);
  auto *result = new LDAPOperationResultImpl(this, request.messageId());
  QObject::connect(this, &LDAPClientImpl::newLDAPMessage, result,
                   &LDAPOperationResultImpl::onNewLDAPMessage);
  return result;
}

void LDAPClientImpl::setState(int state) {
  if (m_state != state) {
    m_state = state;
    emit stateChanged();
  }
}

void LDAPClientImpl::onSocketReady() { setState(Connected); }

void LDAPClientImpl::onSocketError() {
  if (m_state != Error) {
    fail();
  }
}

void LDAPClientImpl::fail() {
  m_state = Error;
  QObject::disconnect(m_socket, nullptr, nullptr, nullptr);
  m_receiveBuffer.clear();
  emit stateChanged();
}

void LDAPClientImpl::onSocketDisconnected() { setState(Disconnected); }

void LDAPClientImpl::onSocketReadyRead() {
  if (m_state == Disconnected || m_state == Error) {
    return;
  }
  m_receiveBuffer.append(m_socket->readAll());
  if (!m_isTakeScheduled) {
    takeOneMessage();
  }
}

void LDAPClientImpl::takeOneMessage() {
  m_isTakeScheduled = false;
  if (m_state == Disconnected || m_state == Error) {
    return;
  }
  LDAPMessageEnvelope envelope;
  switch (m_receiveBuffer.take(&envelope)) {
    case LDAPReceiveBuffer::Take::Incomplete:
      return;
    case LDAPReceiveBuffer::Take::Unreadable:
      qCritical() << "Unreadable LDAPMessage, connection: " << m_socket->peer();
      QObject::disconnect(m_socket, nullptr, nullptr, nullptr);
      m_socket->abort();
      fail();
      return;
    case LDAPReceiveBuffer::Take::Message:
      break;
  }
  // The event loop runs between two messages, so a burst does not hold the thread.
  m_isTakeScheduled = true;
  QTimer::singleShot(0, this, &LDAPClientImpl::takeOneMessage);
  if (const auto message = LDAPMessage::createFromByteArray(envelope.content())) {
    emit newLDAPMessage(*message);
  }
}

void LDAPClientImpl::onNewLDAPMessage(const LDAPMessage &message) {
  if (message.protocolOp() != LDAPMessage::BindResponse) {
    return;
  }
  const auto &response = static_cast<const LDAPMessageBindResponse &>(message);
  if (response.ldapResult().code() == LdapResultCode::Success) {
    setState(Bound);
  } else {
    qDebug() << "LDAP bind error, result: " << response.ldapResult().toString();
    setState(BindFailed);
  }
}

}  // namespace ldap_impl

LdapClient *createLdapClient(QObject *parent) { return new ldap_impl::LDAPClientImpl(parent); }

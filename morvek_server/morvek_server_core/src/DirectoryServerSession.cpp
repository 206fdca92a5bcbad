/*
 * Opens a client connection with the host, port and SSL setting read from the server properties,
 * then lets the client's state changes drive the rest. The constructor starts the connection, and
 * the slot answers Connected with the bind. The other states are only logged or passed over here,
 * so reacting to a failure is left to the owner.
 */
#include "DirectoryServerSession.h"

#include <QDebug>

#include "DirectoryServerOptions.h"
#include "Engine.h"
#include "LdapClient.h"
#include "ServerPropertyEngine.h"

DirectoryServerSession::DirectoryServerSession(Engine *engine, const QString &dn,
                                               const QString &password, QObject *parent)
    : QObject(parent),
      m_engine(engine),
      m_dn(dn),
      m_password(password),
      m_ldapClient(createLdapClient(this)) {
  // Connected before connect() is called, so that no state change of the attempt is missed.
  QObject::connect(m_ldapClient, &LdapClient::stateChanged, this,
                   &DirectoryServerSession::onClientStateChanged);
  const DirectoryServerOptions options = m_engine->serverPropertyEngine()->directoryServerOptions();
  m_ldapClient->connect(options.hostPort().host(), options.hostPort().port(),
                        options.isSslEnabled());
}

void DirectoryServerSession::onClientStateChanged() {
  switch (m_ldapClient->state()) {
    case LdapClient::Disconnected:
    case LdapClient::Error:
      qDebug() << "Directory Server communication failure, DN: " << m_dn;
      break;
    case LdapClient::Connected:
      qDebug() << "Directory Server binding, DN: " << m_dn;
      // The bind needs an open connection, so it is sent from this state and not from the
      // constructor.
      m_ldapClient->bind(m_dn, m_password);
      break;
    case LdapClient::Bound:
      qDebug() << "Directory Server binding success, DN: " << m_dn;
      break;
    case LdapClient::BindFailed:
      qWarning() << "Directory Server binding failure, DN: " << m_dn;
      break;
    default:
      break;
  }
}

#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include "LdapAttribute.h"

class Engine;
class LdapClient;

// One connection to the configured directory server, bound with one DN and password: the
// synchronisation binds as the administrator, a directory login once as the administrator and
// once as the user. Connects as soon as it is made and binds when the connection is ready; the
// owner follows the client's stateChanged (connected after this session's own handler) and
// issues its searches once the state is Bound.
class DirectoryServerSession : public QObject {
  Q_OBJECT

 public:
  // The password is used for the bind only and never logged.
  DirectoryServerSession(Engine *engine, const QString &dn, const QString &password,
                         QObject *parent);

  LdapClient *ldapClient() const { return m_ldapClient; }
  // The attributes of the entry a login found, kept for after the user's bind.
  void setLdapAttributes(const QList<LdapAttribute> &ldapAttributes) {
    m_ldapAttributes = ldapAttributes;
  }
  const QList<LdapAttribute> &ldapAttributes() const { return m_ldapAttributes; }

 private slots:
  void onClientStateChanged();

 private:
  Engine *m_engine;
  QString m_dn;
  QString m_password;
  LdapClient *m_ldapClient;
  QList<LdapAttribute> m_ldapAttributes;
};

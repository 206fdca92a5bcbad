#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QtGlobal>

class LdapAttribute;
class LdapModifyOption;
class LdapOperationResult;
class LdapSearchParams;
class LdapSearchResults;

// One connection to one LDAP version 3 directory server. The owner connects, binds once the
// state is Connected, and issues operations once it is Bound; each operation but bind and unbind
// returns a result object (a child of the client) that completes when the server answers.
// Called in any other state an operation sends nothing, takes no message id and returns null.
// Error is final: an owner that wants to try again makes a new client.
class LdapClient : public QObject {
  Q_OBJECT

 public:
  enum State {
    Disconnected = 0,
    // The socket is ready (TCP connected, or TLS encrypted); a bind may be sent.
    Connected = 1,
    Bound = 2,
    BindFailed = 3,
    // The socket failed; the client is finished.
    Error = 4,
  };

  // How long a bind or an operation with a result may wait for its final response.
  static constexpr int kDefaultOperationTimeoutMillis = 30000;

  using QObject::QObject;

  // The base refuses every operation, as a client in no state to send would; the client of
  // createLdapClient implements them.
  // In Disconnected only. Over TLS from the first octet when isTls is set; the server's
  // certificate is checked against the process's trusted certificates and the host name.
  virtual void connect(const QString &host, quint16 port, bool isTls);
  // In Connected only: a simple bind. Its outcome is the state Bound or BindFailed.
  virtual void bind(const QString &dn, const QString &password);
  // In Bound only; the state is Connected as soon as the request is written.
  virtual void unbind();
  virtual LdapSearchResults *search(const LdapSearchParams &searchParams);
  // Null as well, after a Critical line, when an attribute has no values.
  virtual LdapOperationResult *add(const QString &dn, const QList<LdapAttribute> &attributes);
  virtual LdapOperationResult *deleteEntry(const QString &dn);
  virtual LdapOperationResult *compare(const QString &dn, const QString &attributeDescription,
                                       const QByteArray &assertionValue);
  // An empty newSuperior keeps the entry under its parent.
  virtual LdapOperationResult *modifyDn(const QString &dn, const QString &newRdn,
                                        bool deleteOldRdn, const QString &newSuperior);
  // Null as well, after a Critical line, when an option's attribute has no values.
  virtual LdapOperationResult *modify(const QString &dn,
                                      const QList<LdapModifyOption> &modifyOptions);
  // A State number.
  virtual int state() const = 0;
  // For the operations sent from now on. One whose final response has not come within it ends
  // the client in Error, after a Warning naming the directory server.
  virtual void setOperationTimeoutMillis(int millis);

  // The most octets any client of the process has held received and not yet handed on (its
  // socket's buffer included), since the last reset.
  static qint64 peakBufferedOctets();
  static void resetPeakBufferedOctets();

 signals:
  // Once per real change of state().
  void stateChanged();

 protected:
  static void noteBufferedOctets(qint64 octets);
};

// A new client in state Disconnected, a child of parent; deleting it closes its connection and
// deletes every result object it returned.
LdapClient *createLdapClient(QObject *parent);

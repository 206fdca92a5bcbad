#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

namespace test_support {

// A real OpenLDAP slapd for the directory tests, on two free ports of 127.0.0.1: plain LDAP and
// LDAPS with a certificate for 127.0.0.1 issued by the test CA of caFilePath. Its mdb database
// lives in a temporary directory and starts with the suffix and ou=people under it. The
// command-line tools (ldapadd, ldapmodify, ldapsearch) fill and read it as the root DN, which
// no size limit applies to. Stopped when destroyed.
class SlapdTestServer {
 public:
  static const QString kSuffix;
  static const QString kPeopleDn;
  static const QString kRootDn;
  static const QString kRootPassword;

  // extraDatabaseConfig lines go into the database section (a "sizelimit 2", say).
  explicit SlapdTestServer(const QString &extraDatabaseConfig = QString());
  ~SlapdTestServer();
  SlapdTestServer(const SlapdTestServer &) = delete;
  SlapdTestServer &operator=(const SlapdTestServer &) = delete;

  // False when slapd did not come up; the tests then fail on it.
  bool isRunning() const;
  quint16 port() const { return m_port; }
  quint16 ldapsPort() const { return m_ldapsPort; }
  static QString caFilePath();

  // ldapadd or ldapmodify of the LDIF as the root DN; true on success.
  bool add(const QString &ldif);
  bool modify(const QString &ldif);
  // ldapsearch -LLL as the root DN of the whole subtree under base; the LDIF it prints, lines
  // unwrapped. Empty when the search fails.
  QString search(const QString &base, const QString &filter,
                 const QStringList &attributes = QStringList());
  // An inetOrgPerson under ou=people named by cn, since uid values match without regard to
  // case: the uid (and sn) value, the password unless empty, and further attribute lines.
  static QString personLdif(const QString &cn, const QString &uid, const QString &password,
                            const QStringList &extraLines = QStringList());
  static QString personDn(const QString &cn);

  void stop();

 private:
  bool runTool(const QString &program, const QStringList &arguments, const QString &input,
               QString *output = nullptr);
  QStringList rootBindArguments() const;

  QTemporaryDir m_directory;
  QProcess m_slapd;
  quint16 m_port = 0;
  quint16 m_ldapsPort = 0;
};

}  // namespace test_support

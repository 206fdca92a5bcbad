/*
 * Runs a slapd process for the lifetime of one object. The constructor writes a configuration into
 * a temporary directory, starts slapd on two free ports, waits until both accept connections and
 * adds the base entries. Later reads and writes go through runTool, which runs an OpenLDAP
 * command-line tool to its end with the root DN's credentials. The constructor has no result, so
 * callers ask isRunning first. All waits block without needing an event loop.
 */
#include "SlapdTestServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace test_support {

const QString SlapdTestServer::kSuffix = QStringLiteral("dc=example,dc=org");
const QString SlapdTestServer::kPeopleDn = QStringLiteral("ou=people,dc=example,dc=org");
const QString SlapdTestServer::kRootDn = QStringLiteral("cn=admin,dc=example,dc=org");
const QString SlapdTestServer::kRootPassword = QStringLiteral("root secret");

namespace {

const QString kFixtures = QStringLiteral(MORVEK_SLAPD_FIXTURES_DIR);

// Two distinct ports that were free a moment ago.
QPair<quint16, quint16> freePorts() {
  // Both listen at the same time, so the system cannot give one port twice. They close on return,
  // which frees the ports for slapd.
  QTcpServer first;
  QTcpServer second;
  first.listen(QHostAddress::LocalHost, 0);
  second.listen(QHostAddress::LocalHost, 0);
  return {first.serverPort(), second.serverPort()};
}

bool acceptsConnections(quint16 port) {
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, port);
  return socket.waitForConnected(200);
}

}  // namespace

SlapdTestServer::SlapdTestServer(const QString &extraDatabaseConfig) {
  // Each early return before the start leaves the process not running, which isRunning then shows.
  if (!m_directory.isValid() || !QDir().mkpath(m_directory.filePath(QStringLiteral("db")))) {
    return;
  }
  const auto ports = freePorts();
  m_port = ports.first;
  m_ldapsPort = ports.second;
  // The multi-argument arg replaces all places in one pass, so a percent sign in a path is not
  // taken for a place. The extra lines come last and so fall into the section opened by "database
  // mdb".
  const QString config =
      QStringLiteral(
          "include /etc/ldap/schema/core.schema\n"
          "include /etc/ldap/schema/cosine.schema\n"
          "include /etc/ldap/schema/inetorgperson.schema\n"
          "modulepath /usr/lib/ldap\n"
          "moduleload back_mdb\n"
          "pidfile %1/slapd.pid\n"
          "TLSCertificateFile %2/server.pem\n"
          "TLSCertificateKeyFile %2/server.key\n"
          "database mdb\n"
          "maxsize 104857600\n"
          "suffix \"%3\"\n"
          "rootdn \"%4\"\n"
          "rootpw \"%5\"\n"
          "directory %1/db\n")
          .arg(m_directory.path(), kFixtures, kSuffix, kRootDn, kRootPassword) +
      extraDatabaseConfig + QLatin1Char('\n');
  QFile file(m_directory.filePath(QStringLiteral("slapd.conf")));
  if (!file.open(QIODevice::WriteOnly) || file.write(config.toUtf8()) < 0) {
    return;
  }
  // Closing writes out the buffered text before slapd reads the file.
  file.close();
  // Error output goes to the test's own, where a startup failure can be seen.
  m_slapd.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  m_slapd.setStandardOutputFile(QProcess::nullDevice());
  // The -d option keeps slapd in the foreground even at level 0. Otherwise it would detach, and
  // QProcess would hold a process that has already ended instead of the server.
  m_slapd.start(QStringLiteral("/usr/sbin/slapd"),
                {QStringLiteral("-h"),
                 QStringLiteral("ldap://127.0.0.1:%1/ ldaps://127.0.0.1:%2/").arg(m_port).arg(
                     m_ldapsPort),
                 QStringLiteral("-f"), file.fileName(), QStringLiteral("-d"), QStringLiteral("0")});
  if (!m_slapd.waitForStarted(5000)) {
    return;
  }
  const QDeadlineTimer deadline(15000);
  // A started process does not listen yet, so both ports are tried until they answer. After 15
  // seconds without that, slapd is stopped and isRunning gives false.
  while (!acceptsConnections(m_port) || !acceptsConnections(m_ldapsPort)) {
    if (deadline.hasExpired() || m_slapd.state() != QProcess::Running) {
      stop();
      return;
    }
    QThread::msleep(20);
  }
  // The suffix entry comes before ou=people because a parent must exist before its child; the
  // blank line separates the two.
  add(QStringLiteral("dn: %1\nobjectClass: dcObject\nobjectClass: organization\no: Example\n"
                     "dc: example\n\ndn: %2\nobjectClass: organizationalUnit\nou: people\n")
          .arg(kSuffix, kPeopleDn));
}

SlapdTestServer::~SlapdTestServer() { stop(); }

bool SlapdTestServer::isRunning() const { return m_slapd.state() == QProcess::Running; }

QString SlapdTestServer::caFilePath() { return kFixtures + QStringLiteral("/ca.pem"); }

// Asks slapd to end and kills it only after 10 seconds. A second call returns at once, so the
// destructor may follow an explicit stop; it runs before the temporary directory is removed.
void SlapdTestServer::stop() {
  if (m_slapd.state() == QProcess::NotRunning) {
    return;
  }
  m_slapd.terminate();
  if (!m_slapd.waitForFinished(10000)) {
    m_slapd.kill();
    m_slapd.waitForFinished(5000);
  }
}

QStringList SlapdTestServer::rootBindArguments() const {
  // -x chooses a simple bind with name and password; the tools use SASL by default.
  return {QStringLiteral("-x"), QStringLiteral("-H"),
          QStringLiteral("ldap://127.0.0.1:%1").arg(m_port), QStringLiteral("-D"), kRootDn,
          QStringLiteral("-w"), kRootPassword};
}

bool SlapdTestServer::runTool(const QString &program, const QStringList &arguments,
                              const QString &input, QString *output) {
  QProcess tool;
  // Diagnostics stay apart from standard output, so they do not mix into the LDIF that search
  // returns.
  tool.setProcessChannelMode(QProcess::SeparateChannels);
  tool.start(program, arguments);
  if (!tool.waitForStarted(5000)) {
    return false;
  }
  tool.write(input.toUtf8());
  // The tool reads entries until its input ends, so without this it would wait until the limit.
  tool.closeWriteChannel();
  if (!tool.waitForFinished(30000)) {
    tool.kill();
    tool.waitForFinished();
    return false;
  }
  if (output != nullptr) {
    *output = QString::fromUtf8(tool.readAllStandardOutput());
  }
  // The exit code means something only after a normal exit, so a crash is ruled out first.
  return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

bool SlapdTestServer::add(const QString &ldif) {
  return runTool(QStringLiteral("ldapadd"), rootBindArguments(), ldif);
}

bool SlapdTestServer::modify(const QString &ldif) {
  return runTool(QStringLiteral("ldapmodify"), rootBindArguments(), ldif);
}

QString SlapdTestServer::search(const QString &base, const QString &filter,
                                const QStringList &attributes) {
  QString output;
  // Without ldif-wrap=no a long value is folded over several lines, and a test looking for it in
  // one piece would miss it.
  if (!runTool(QStringLiteral("ldapsearch"),
               rootBindArguments() + QStringList{QStringLiteral("-LLL"), QStringLiteral("-o"),
                                                 QStringLiteral("ldif-wrap=no"),
                                                 QStringLiteral("-b"), base, filter} +
                   attributes,
               QString(), &output)) {
    return QString();
  }
  return output;
}

QString SlapdTestServer::personDn(const QString &cn) {
  return QStringLiteral("cn=%1,%2").arg(cn, kPeopleDn);
}

QString SlapdTestServer::personLdif(const QString &cn, const QString &uid, const QString &password,
                                    const QStringList &extraLines) {
  // For cn "Ann B" and uid "annb" the entry starts with "dn: cn=Ann
  // B,ou=people,dc=example,dc=org", and annb fills both sn and uid.
  QString ldif = QStringLiteral("dn: %1\nobjectClass: inetOrgPerson\ncn: %2\nsn: %3\nuid: %3\n")
                     .arg(personDn(cn), cn, uid);
  if (!password.isEmpty()) {
    ldif += QStringLiteral("userPassword: %1\n").arg(password);
  }
  for (const QString &line : extraLines) {
    ldif += line + QLatin1Char('\n');
  }
  // The blank line ends the entry, so several results can be joined into one add.
  return ldif + QLatin1Char('\n');
}

}  // namespace test_support

/*
 * Lets processes agree through a lock file which of them is first, and carries messages from later
 * ones to it over a local socket. The constructor either wins the lock and creates a server, which
 * accepts connections only after startListening(), or connects to the winner right there. So
 * exactly one of m_server and m_socket is set, and the other methods tell the two roles apart by
 * it. On the wire a message is a line ended by CR LF, and the receiver emits one signal for each
 * complete line.
 */
#include "impl/SingleApplicationInstanceGuardImpl.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDebug>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>
#include <algorithm>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace qtaux_core_top_impl {
namespace {

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

// Dropped when there is no application object yet, as before the first instance is known.
void requestQuit() {
  if (QCoreApplication *application = QCoreApplication::instance()) {
    // Queued, because quit() has no effect before the event loop runs; this way it is carried out
    // once the loop does.
    QMetaObject::invokeMethod(application, &QCoreApplication::quit, Qt::QueuedConnection);
  }
}

}  // namespace

QString instanceKey(const QString &applicationName, const QString &organizationName,
                    const QString &organizationDomain, const QString &userName) {
  const QByteArray joined =
      applicationName.toUtf8() + organizationName.toUtf8() + organizationDomain.toUtf8() + userName.toUtf8();
  return QString::fromLatin1(QCryptographicHash::hash(joined, QCryptographicHash::Sha1).toHex());
}

QString effectiveUserName() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf() returns -1 when it has no limit to report; the buffer then gets 16384 bytes.
  std::vector<char> buffer(static_cast<size_t>(size > 0 ? size : 16384));
  passwd entry{};
  passwd *found = nullptr;
  // An unknown user is no error to getpwuid_r(): it returns 0 and leaves `found` null, hence both
  // checks. The name points into `buffer` and has to be copied before that goes.
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) {
    return QString();
  }
  return QString::fromLocal8Bit(found->pw_name);
}

SingleApplicationInstanceGuardImpl::SingleApplicationInstanceGuardImpl(const QString &directory,
                                                                       const QString &key,
                                                                       const Timing &timing, QObject *parent)
    : QObject(parent),
      m_serverPath(directory + QLatin1Char('/') + key),
      m_timing(timing),
      m_lockFile(std::make_unique<QLockFile>(m_serverPath + QStringLiteral(".lock"))) {
  // Never stale by age; only a lock whose process has gone is taken over.
  m_lockFile->setStaleLockTime(0);
  // Tries once without waiting. The lock stays held as long as m_lockFile lives, that is, as long
  // as this object.
  if (m_lockFile->tryLock(0)) {
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleApplicationInstanceGuardImpl::onServerNewConnection);
  } else {
    // Blocks the constructor for up to connectTimeoutMillis, so on return the socket is connected
    // or the attempt has been given up.
    connectToFirstInstance();
  }
}

// Defined here because destroying the unique_ptr needs the complete QLockFile type, which the
// header only declares.
SingleApplicationInstanceGuardImpl::~SingleApplicationInstanceGuardImpl() = default;

void SingleApplicationInstanceGuardImpl::startListening() {
  // Only the holder of the lock has a server and gets past this check, which is why a socket file
  // found at the path counts as a leftover.
  if (m_server == nullptr || m_server->isListening()) {
    return;
  }
  // A socket left by an instance that was killed.
  QLocalServer::removeServer(m_serverPath);
  if (!m_server->listen(m_serverPath)) {
    // The program runs on without hearing from later starts.
    qCritical() << "Failed to start QLocalServer:" << m_server->errorString();
  }
}

void SingleApplicationInstanceGuardImpl::sendMessage(const QByteArray &message) {
  if (m_socket == nullptr || m_socket->state() != QLocalSocket::ConnectedState) {
    return;
  }
  m_socket->write(message);
  m_socket->write(kLineEnd);
  // Waits until everything is written, because the caller may end the process right afterwards
  // without ever running an event loop. The timeout applies to each wait, not to the whole
  // message.
  while (m_socket->bytesToWrite() > 0) {
    if (!m_socket->waitForBytesWritten(m_timing.writeTimeoutMillis)) {
      qCritical() << "Failed to send message to QLocalServer:" << m_socket->errorString();
      requestQuit();
      return;
    }
  }
}

void SingleApplicationInstanceGuardImpl::onServerNewConnection() {
  // One signal can stand for several waiting connections, so the queue is emptied each time.
  while (QLocalSocket *socket = m_server->nextPendingConnection()) {
    connect(socket, &QLocalSocket::readyRead, this, &SingleApplicationInstanceGuardImpl::onSocketReadyRead);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
  }
}

void SingleApplicationInstanceGuardImpl::onSocketReadyRead() {
  auto *socket = qobject_cast<QLocalSocket *>(sender());
  if (socket == nullptr) {
    return;
  }
  // One read can bring several lines or only part of one; an incomplete line stays in the socket's
  // buffer until the rest arrives.
  while (socket->canReadLine()) {
    QByteArray line = socket->readLine();
    // readLine() keeps the line end: the 10 bytes "wake_up!\r\n" become the 8 of "wake_up!".
    line.chop(kLineEnd.size());
    emit messageFromSecondary(line);
  }
}

void SingleApplicationInstanceGuardImpl::connectToFirstInstance() {
  m_socket = new QLocalSocket(this);
  const QDeadlineTimer deadline(m_timing.connectTimeoutMillis);
  for (;;) {
    m_socket->connectToServer(m_serverPath, QIODevice::WriteOnly);
    // Kept at 0 or above, since a negative timeout would make waitForConnected() wait without
    // limit.
    if (m_socket->waitForConnected(int(std::max<qint64>(deadline.remainingTime(), 0)))) {
      return;
    }
    if (deadline.hasExpired()) {
      break;
    }
    m_socket->abort();
    // Never sleeps past the deadline: with a retry time of 100 and 40 ms left it sleeps 40, then
    // makes one last attempt before the loop ends.
    QThread::msleep(static_cast<unsigned long>(std::min<qint64>(m_timing.connectRetryMillis, deadline.remainingTime())));
  }
  qCritical() << "Failed to connect to QLocalServer:" << m_socket->errorString();
  requestQuit();
}

}  // namespace qtaux_core_top_impl

#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

namespace qtaux_core_top_impl {

// The hex form of the SHA-1 digest of the UTF-8 bytes of the four texts joined without
// separators: the same for every start of one application by one user, and safe in file and
// socket names.
QString instanceKey(const QString &applicationName, const QString &organizationName,
                    const QString &organizationDomain, const QString &userName);

// The login name of the effective user; empty when the system cannot tell.
QString effectiveUserName();

// One instance's side of the guard. The lock file "<key>.lock" in the directory decides which
// instance is first: that one listens on the local socket "<key>" there (user-only), a later one
// connects to it. A lock left by a process that has gone is taken over.
class SingleApplicationInstanceGuardImpl : public QObject {
  Q_OBJECT

 public:
  struct Timing {
    int connectTimeoutMillis = 30000;
    // A Unix socket connect fails at once, and the first instance may hold the lock before it
    // listens.
    int connectRetryMillis = 100;
    int writeTimeoutMillis = 30000;
  };

  SingleApplicationInstanceGuardImpl(const QString &directory, const QString &key, const Timing &timing,
                                     QObject *parent = nullptr);
  ~SingleApplicationInstanceGuardImpl() override;

  bool isFirstInstance() const { return m_server != nullptr; }
  // Starts the first instance's server; needs the application object (its socket notifier
  // does). Does nothing in a later instance or when listening already.
  void startListening();
  void sendMessage(const QByteArray &message);

 signals:
  void messageFromSecondary(const QByteArray &message);

 private slots:
  void onServerNewConnection();
  void onSocketReadyRead();

 private:
  void connectToFirstInstance();

  QString m_serverPath;
  Timing m_timing;
  std::unique_ptr<QLockFile> m_lockFile;
  QLocalServer *m_server = nullptr;
  QLocalSocket *m_socket = nullptr;
};

}  // namespace qtaux_core_top_impl

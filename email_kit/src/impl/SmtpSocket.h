#pragma once

#include <QAbstractSocket>
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslError>
#include <QSslSocket>
#include <QString>
#include <QTimer>
#include <QtGlobal>

#include "SmtpClientConfig.h"
#include "SmtpTimeouts.h"
#include "impl/SmtpLine.h"
#include "impl/SmtpSocketError.h"

namespace email_kit_impl {

class SmtpLineReader;
class SmtpSessionEstablisher;

// Keeps one connection to the SMTP server and says when it is ready for mail. Transient
// failures are retried after the reconnect delay, at most kMaxReconnectAttempts times in a row
// without reaching Ready; after that, and after any other failure, the socket stays
// Disconnected until restart().
class SmtpSocket : public QObject {
  Q_OBJECT

 public:
  enum State : qint32 {
    Disconnected = 0,
    Connecting = 1,
    Connected = 2,
    Ready = 3,
  };

  static constexpr int kMaxReconnectAttempts = 3;
  static constexpr int kDefaultReconnectDelayMillis = 5000;
  // For every socket made afterwards. Main thread.
  static void setReconnectDelayMillis(int millis);
  static int reconnectDelayMillis();
  // For every wait started afterwards. Main thread.
  static void setTimeouts(const SmtpTimeouts &timeouts);
  static const SmtpTimeouts &timeouts();

  // The first attempt starts at the next turn of the event loop.
  SmtpSocket(const SmtpClientConfig &config, QObject *parent);
  // Closes a ready connection with QUIT.
  ~SmtpSocket() override;

  State state() const { return m_state; }
  const SmtpClientConfig &config() const { return m_config; }
  const SmtpSocketError &lastError() const { return m_lastError; }
  QSslSocket *sslSocket() const { return m_sslSocket; }
  // True while Disconnected with no attempt to come: the socket gave up.
  bool isStopped() const;

  // Only while Ready; other bytes are dropped.
  void write(const QByteArray &bytes);
  // A new attempt, with a fresh count of reconnects, when the socket gave up.
  void restart();
  // Starts (or starts anew) the wait for the server: when it runs out, replyTimedOut is emitted
  // and the connection closes with a transient error. Ends with the connection.
  void expectReplyWithin(int millis);
  void stopWaiting();
  // What the connection still holds of the bytes written to it, encrypted or not.
  qint64 bytesToWrite() const;

 signals:
  void stateChanged();
  void newSmtpLine(const email_kit_impl::SmtpLine &line);
  // Before the connection closes for it; lastError() is already the time-out.
  void replyTimedOut();

 public slots:
  void reconnect();

 private slots:
  void onSocketStateChanged(QAbstractSocket::SocketState socketState);
  void onSmtpSessionEstablisherStateChanged();
  void onSocketErrorOccured(QAbstractSocket::SocketError error);
  void onSocketSslErrorsOccured(const QList<QSslError> &errors);

 private:
  void onReplyTimedOut();
  void onLineTooLong();
  QString peerName() const;
  void setState(State state);
  void startConnecting();
  void closeConnection(State previousState);
  void destroyEstablisher();

  SmtpClientConfig m_config;
  State m_state = Disconnected;
  QPointer<QSslSocket> m_sslSocket;
  SmtpLineReader *m_lineReader = nullptr;
  SmtpSessionEstablisher *m_establisher = nullptr;
  SmtpSocketError m_lastError;
  // Transient failures since the connection was last ready.
  int m_failedAttemptCount = 0;
  bool m_isReconnectScheduled = false;
  QTimer *m_replyTimer;
  int m_replyTimeoutMillis = 0;
};

}  // namespace email_kit_impl

#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "EmailMessage.h"
#include "SmtpClientConfig.h"
#include "SmtpClientError.h"
#include "SmtpTimeouts.h"

// Sends mail through one SMTP server. Main thread only; the parent given to create owns it.
class SmtpClient : public QObject {
  Q_OBJECT

 public:
  using Factory =
      std::function<SmtpClient *(const SmtpClientConfig &, const QString &, QObject *)>;

  // The session name names the backup file of mail still unsent when the client goes; an
  // empty name keeps nothing.
  static SmtpClient *create(const SmtpClientConfig &config, const QString &sessionName,
                            QObject *parent);
  // Tests only: create() builds its clients with the factory until it is set again; an empty
  // factory brings the real client back. Main thread.
  static void setFactoryForTesting(Factory factory);
  // Tests only: the wait before another attempt after a transient connection failure, 5000 ms
  // unless set; for the clients created afterwards. Main thread.
  static void setReconnectDelayForTesting(int millis);
  // Tests only: the waits for the server, RFC 5321's unless set; for the clients created
  // afterwards. Main thread.
  static void setTimeoutsForTesting(const SmtpTimeouts &timeouts);

  virtual SmtpClientConfig config() const = 0;
  virtual QString sessionName() const = 0;
  // Queues the message and returns true; mailMessageSendingFinished follows with the tag.
  // Returns false, logs why and emits nothing for a null message, a null config, no
  // recipients, or a line break in an address.
  virtual bool send(const EmailMessage &message, const QString &mailTag) = 0;

 signals:
  // Once per accepted message that completed, well or not. Receivers may delete the client
  // only with deleteLater.
  void mailMessageSendingFinished(const QString &mailTag, const SmtpClientError &error);

 protected:
  explicit SmtpClient(QObject *parent);

  // The refusals every client applies before queuing, with their log lines.
  static bool isSendable(const EmailMessage &message, const SmtpClientConfig &config);
};

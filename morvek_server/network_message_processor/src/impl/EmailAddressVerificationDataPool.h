#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtGlobal>

class QTimer;

namespace network_message_processor_impl {

// One pending e-mail verification.
struct EmailAddressVerificationData {
  bool m_isNull = true;
  QString m_userName;
  QString m_emailAddress;
  // 16 lowercase hexadecimal digits.
  QString m_verificationCode;
  // On the monotonic clock: it only measures the lifetime.
  qint64 m_createdMillis = 0;
};

// The pending verification codes of one server, oldest first: at most one per user name and
// one per address, each living kLifetimeMillis from its creation. Checking or using a code does
// not remove it. Main thread only.
class EmailAddressVerificationDataPool : public QObject {
  Q_OBJECT

 public:
  static constexpr qint64 kLifetimeMillis = 300000;
  static constexpr int kServiceIntervalMillis = 1000;

  // The pool among the parent's direct children, created with its running timer on first use.
  static EmailAddressVerificationDataPool *instance(QObject *parent);

  // Purges, drops the records sharing the name or the address, and appends a fresh one.
  EmailAddressVerificationData createVerificationData(const QString &userName,
                                                      const QString &emailAddress);
  // The live record of the name (exact comparison), or the null record.
  EmailAddressVerificationData verificationDataByUserName(const QString &userName) const;
  // Whether the three equal, case-sensitively, those of the name's live record.
  bool matches(const QString &userName, const QString &emailAddress,
               const QString &verificationCode) const;

 public slots:
  void service();

 private:
  explicit EmailAddressVerificationDataPool(QObject *parent);

  QList<EmailAddressVerificationData> m_records;
  QTimer *m_timer;
};

}  // namespace network_message_processor_impl

/*
 * Issues e-mail verification codes and checks them against what is sent back, keeping the pending
 * ones in a list in memory. Expiry is enforced twice, by a periodic purge that keeps the list
 * short and by an age check at each lookup. The pool is a child of the object passed to instance
 * and is found again by its object name, so it lives and dies with that parent.
 */
#include "impl/EmailAddressVerificationDataPool.h"

#include <QTimer>

#include "RandomUtil.h"
#include "MonotonicClock.h"

namespace network_message_processor_impl {
namespace {

const char kObjectName[] =
    "network_message_processor_impl::EmailAddressVerificationDataPool::instance";
// Each byte becomes two hexadecimal digits, so 8 bytes give a code of 16.
constexpr qint32 kCodeByteCount = 8;

// The bound is strict: a record created at 1000 is still live at 301000 and expired from 301001
// on.
bool isExpired(const EmailAddressVerificationData &record, qint64 nowMillis) {
  return record.m_createdMillis + EmailAddressVerificationDataPool::kLifetimeMillis < nowMillis;
}

}  // namespace

EmailAddressVerificationDataPool::EmailAddressVerificationDataPool(QObject *parent)
    : QObject(parent), m_timer(new QTimer(this)) {
  setObjectName(QString::fromLatin1(kObjectName));
  connect(m_timer, &QTimer::timeout, this, &EmailAddressVerificationDataPool::service);
  m_timer->start(kServiceIntervalMillis);
}

EmailAddressVerificationDataPool *EmailAddressVerificationDataPool::instance(QObject *parent) {
  // The parent must not be null. Only its direct children are searched, so a pool under a nested
  // object is not taken for this one.
  auto *pool = parent->findChild<EmailAddressVerificationDataPool *>(
      QString::fromLatin1(kObjectName), Qt::FindDirectChildrenOnly);
  return pool != nullptr ? pool : new EmailAddressVerificationDataPool(parent);
}

EmailAddressVerificationData EmailAddressVerificationDataPool::createVerificationData(
    const QString &userName, const QString &emailAddress) {
  service();
  // Either match is enough, so one new record can replace two: with name A at address 1 and name B
  // at address 2 pending, a record for A at address 2 drops both.
  m_records.removeIf([&](const EmailAddressVerificationData &record) {
    return record.m_userName == userName || record.m_emailAddress == emailAddress;
  });
  EmailAddressVerificationData record;
  record.m_isNull = false;
  record.m_userName = userName;
  record.m_emailAddress = emailAddress;
  record.m_verificationCode = QString::fromLatin1(randomBytes(kCodeByteCount).toHex());
  record.m_createdMillis = currentMonotonicMillis();
  m_records.append(record);
  return record;
}

EmailAddressVerificationData EmailAddressVerificationDataPool::verificationDataByUserName(
    const QString &userName) const {
  // The timer purges only once a second; the age is checked here so a code never outlives
  // its lifetime.
  const qint64 now = currentMonotonicMillis();
  for (const EmailAddressVerificationData &record : m_records) {
    if (record.m_userName == userName && !isExpired(record, now)) {
      return record;
    }
  }
  return {};
}

bool EmailAddressVerificationDataPool::matches(const QString &userName, const QString &emailAddress,
                                               const QString &verificationCode) const {
  const EmailAddressVerificationData record = verificationDataByUserName(userName);
  // The null check is needed because a null record holds empty strings, which an empty name,
  // address and code would otherwise equal.
  return !record.m_isNull && record.m_userName == userName &&
         record.m_emailAddress == emailAddress && record.m_verificationCode == verificationCode;
}

void EmailAddressVerificationDataPool::service() {
  const qint64 now = currentMonotonicMillis();
  m_records.removeIf(
      [now](const EmailAddressVerificationData &record) { return isExpired(record, now); });
}

}  // namespace network_message_processor_impl

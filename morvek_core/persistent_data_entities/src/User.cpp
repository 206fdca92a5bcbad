#include "User.h"

#include <QMutex>
#include <QRandomGenerator>
#include <atomic>

#include "StringUtil.h"
#include "ToStringBuilder.h"
#include "impl/PasswordHash.h"

class UserData : public QSharedData {
 public:
  bool m_isNull = true;
  qint64 m_userId = 0;
  QString m_userName;
  QString m_passwordHash;
  UserStatus m_status = UserStatus::Active;
  bool m_isAdmin = false;
  UserProperties m_properties;
  qint64 m_createdUtcMillis = 0;
  qint64 m_lastModifiedUtcMillis = 0;
};

namespace {

// Null users are everywhere (failed look-ups, redacted sets); they share one data block.
const QSharedDataPointer<UserData> &nullUserData() {
  static const QSharedDataPointer<UserData> data(new UserData);
  return data;
}

}  // namespace

User::User() : d(nullUserData()) {}

User::User(qint64 userId, const QString &userName, const QString &passwordHash,
           UserStatus status, bool isAdmin, const UserProperties &properties,
           qint64 createdUtcMillis, qint64 lastModifiedUtcMillis)
    : d(new UserData) {
  d->m_isNull = false;
  d->m_userId = userId;
  d->m_userName = userName;
  d->m_passwordHash = passwordHash;
  d->m_status = status;
  d->m_isAdmin = isAdmin;
  d->m_properties = properties;
  d->m_createdUtcMillis = createdUtcMillis;
  d->m_lastModifiedUtcMillis = lastModifiedUtcMillis;
}

User::User(const User &other) = default;
User::User(User &&other) noexcept = default;
User &User::operator=(const User &other) = default;
User &User::operator=(User &&other) noexcept = default;
User::~User() = default;

bool User::isNull() const { return d->m_isNull; }
qint64 User::userId() const { return d->m_userId; }
const QString &User::userName() const { return d->m_userName; }
const QString &User::passwordHash() const { return d->m_passwordHash; }
UserStatus User::status() const { return d->m_status; }
bool User::isAdmin() const { return d->m_isAdmin; }
const UserProperties &User::properties() const { return d->m_properties; }
qint64 User::createdUtcMillis() const { return d->m_createdUtcMillis; }
qint64 User::lastModifiedUtcMillis() const { return d->m_lastModifiedUtcMillis; }

QString User::displayName() const {
  const UserProperties &properties = d->m_properties;
  const QString nickname = properties.m_nickname.trimmed();
  if (!nickname.isEmpty()) {
    return nickname;
  }
  const QString fullName =
      (properties.m_firstName.trimmed() + QLatin1Char(' ') + properties.m_lastName.trimmed())
          .trimmed();
  if (!fullName.isEmpty()) {
    return fullName;
  }
  return d->m_userName;
}

bool User::operator==(const User &other) const {
  if (d == other.d) {
    return true;
  }
  return d->m_isNull == other.d->m_isNull && d->m_userId == other.d->m_userId &&
         d->m_userName == other.d->m_userName && d->m_passwordHash == other.d->m_passwordHash &&
         d->m_status == other.d->m_status && d->m_isAdmin == other.d->m_isAdmin &&
         d->m_properties == other.d->m_properties &&
         d->m_createdUtcMillis == other.d->m_createdUtcMillis &&
         d->m_lastModifiedUtcMillis == other.d->m_lastModifiedUtcMillis;
}

QString User::toString() const {
  ToStringBuilder builder(
      StringUtil::shortClassNameFromFullMethodName(QStringLiteral("User::toString")));
  builder.addBool(QStringLiteral("m_isNull"), d->m_isNull);
  builder.add(QStringLiteral("m_userId"), QString::number(d->m_userId));
  builder.add(QStringLiteral("m_userName"), d->m_userName);
  builder.add(QStringLiteral("m_status.name()"), d->m_status.name());
  builder.addBool(QStringLiteral("m_isAdmin"), d->m_isAdmin);
  builder.add(QStringLiteral("m_properties.toString()"), d->m_properties.toString());
  builder.add(QStringLiteral("m_createdUtcMillis"), QString::number(d->m_createdUtcMillis));
  builder.add(QStringLiteral("m_lastModifiedUtcMillis"),
              QString::number(d->m_lastModifiedUtcMillis));
  return builder.toString();
}

namespace {

std::atomic<int> g_passwordHashIterationCount{User::kPasswordHashIterationCount};

}  // namespace

QString User::passwordHashFromPassword(const QString &password) {
  return password_hash::saltedText(password, passwordHashIterationCount());
}

int User::passwordHashIterationCount() {
  return g_passwordHashIterationCount.load(std::memory_order_relaxed);
}

void User::setPasswordHashIterationCountForTests(int iterationCount) {
  g_passwordHashIterationCount.store(qBound(1, iterationCount, password_hash::kMaxIterationCount),
                                     std::memory_order_relaxed);
}

bool User::isPasswordHashWeakerThanNew(const QString &passwordHash) {
  const int count = password_hash::saltedIterationCount(passwordHash);
  return count > 0 && count < passwordHashIterationCount();
}

QString User::dummyPasswordHash() {
  static QBasicMutex mutex;
  static QString hash;
  static int hashCount = 0;
  const QMutexLocker lock(&mutex);
  if (hash.isEmpty() || hashCount != passwordHashIterationCount()) {
    QByteArray password(16, Qt::Uninitialized);
    for (char &byte : password) {
      byte = static_cast<char>(QRandomGenerator::system()->bounded(256));
    }
    hashCount = passwordHashIterationCount();
    hash = password_hash::saltedText(QString::fromLatin1(password.toHex()), hashCount);
  }
  return hash;
}

QString User::passwordHashNobodyKnows() {
  return password_hash::randomText(kPasswordHashIterationCount);
}

quint64 User::passwordHashDerivationCount() { return password_hash::derivationCount(); }

bool User::verifyPassword(const QString &password, const QString &passwordHash) {
  return password_hash::verify(password, passwordHash);
}

#include "LoginThrottle.h"

#include <QDebug>
#include <QTimer>
#include <algorithm>

#include "Engine.h"
#include "MonotonicClock.h"
#include "PasswordVerifier.h"
#include "UserEngine.h"

namespace {

QString peerText(const QHostAddress &peerAddress) {
  return peerAddress.isNull() ? QStringLiteral("an unknown address") : peerAddress.toString();
}

// The name as QDebug quotes a text: in double quotes, with quotes, backslashes and control
// characters escaped.
QString quoted(const QString &text) {
  QString result;
  QDebug(&result).nospace() << text;
  return result;
}

}  // namespace

LoginThrottle::LoginThrottle(Engine *engine, QObject *parent)
    : QObject(parent), m_engine(engine) {
  m_delayScheduler = [this](qint64 delayMillis, std::function<void()> continuation) {
    QTimer::singleShot(std::chrono::milliseconds(delayMillis), this, std::move(continuation));
  };
}

void LoginThrottle::setDelaySchedulerForTests(DelayScheduler scheduler) {
  m_delayScheduler = std::move(scheduler);
}

void LoginThrottle::checkPassword(const QHostAddress &peerAddress, const QString &userName,
                                  const User &user, const QString &password, QObject *context,
                                  std::function<void(bool isMatch)> done) {
  Check check;
  check.peer = peerText(peerAddress);
  check.failureKey = check.peer + u'\n' + userName;
  check.userName = userName;
  check.user = user;
  check.password = password;
  check.context = context;
  check.done = std::move(done);
  PeerChecks &peer = m_peerChecks[check.peer];
  if (peer.running < kMaxPendingChecksPerPeer) {
    ++peer.running;
    begin(std::move(check));
    return;
  }
  peer.waiting.enqueue(std::move(check));
}

qint64 LoginThrottle::delayBeforeNextCheck(const QHostAddress &peerAddress,
                                           const QString &userName) const {
  return delayFor(peerText(peerAddress) + u'\n' + userName);
}

qint64 LoginThrottle::delayFor(const QString &failureKey) const {
  const qsizetype failures = recentFailures(failureKey).size();
  if (failures < kFreeFailureCount) {
    return 0;
  }
  const qsizetype doublings = failures - kFreeFailureCount;
  // 1 s doubled 5 times is past the cap already.
  return doublings >= 5 ? kMaxDelayMillis
                        : std::min(kMaxDelayMillis, kFirstDelayMillis << doublings);
}

void LoginThrottle::begin(Check check) {
  auto held = std::make_shared<Check>(std::move(check));
  // Worked out when the check's turn comes, not when it arrived, so that attempts sent all at
  // once wait as those sent one after another do. The wait keeps the address's place: it holds
  // up that address only, and no login thread.
  const qint64 delay = delayFor(held->failureKey);
  if (delay > 0) {
    m_delayScheduler(delay, [this, held] { verify(held); });
    return;
  }
  verify(held);
}

void LoginThrottle::verify(const std::shared_ptr<Check> &check) {
  // One whose requester has gone takes no login thread.
  if (check->context.isNull()) {
    release(check->peer);
    return;
  }
  const QString hash = check->user.isNull() ? QString() : check->user.passwordHash();
  // The throttle is the context, so that its count of running checks stays right when the
  // requester goes meanwhile.
  PasswordVerifier::verifyLogin(check->password, hash, this,
                                [this, check](bool isMatch, const QString &newHash) {
                                  onChecked(*check, isMatch, newHash);
                                });
}

void LoginThrottle::release(const QString &peerKey) {
  auto peer = m_peerChecks.find(peerKey);
  if (peer == m_peerChecks.end()) {
    return;
  }
  --peer->running;
  // Those whose requesters have left meanwhile are dropped here, not one by one through begin.
  while (!peer->waiting.isEmpty()) {
    Check next = peer->waiting.dequeue();
    if (!next.context.isNull()) {
      ++peer->running;
      begin(std::move(next));
      return;
    }
  }
  if (peer->running == 0) {
    m_peerChecks.erase(peer);
  }
}

void LoginThrottle::onChecked(const Check &check, bool isMatch, const QString &newHash) {
  if (isMatch) {
    m_failures.remove(check.failureKey);
  } else {
    qWarning().noquote() << "Failed login for user" << quoted(check.userName) << "from"
                         << check.peer;
    recordFailure(check.failureKey);
  }
  // After the failure is counted, so that the next check of the address sees it.
  release(check.peer);
  if (!check.context.isNull()) {
    check.done(isMatch);
  }
  // After the answer, which compares the stored hash with the one it verified.
  if (isMatch && !newHash.isEmpty()) {
    storeNewHash(check.user, newHash);
  }
}

QList<qint64> LoginThrottle::recentFailures(const QString &failureKey) const {
  QList<qint64> failures = m_failures.value(failureKey);
  const qint64 windowStart = currentMonotonicMillis() - kFailureWindowMillis;
  failures.erase(failures.begin(),
                 std::find_if(failures.begin(), failures.end(),
                              [windowStart](qint64 at) { return at > windowStart; }));
  return failures;
}

void LoginThrottle::recordFailure(const QString &failureKey) {
  QList<qint64> failures = recentFailures(failureKey);
  failures.append(currentMonotonicMillis());
  // Enough to reach the longest delay; older ones change nothing.
  constexpr qsizetype kKeptFailures = kFreeFailureCount + 8;
  if (failures.size() > kKeptFailures) {
    failures.erase(failures.begin(), failures.end() - kKeptFailures);
  }
  m_failures.insert(failureKey, failures);
  // Names that stopped failing leave once their failures are out of the window; the table is
  // swept whenever it has doubled, so the sweeps cost a constant per failure.
  if (m_failures.size() > 2 * std::max<qsizetype>(m_failureKeysAtLastPurge, 512)) {
    const qint64 windowStart = currentMonotonicMillis() - kFailureWindowMillis;
    m_failures.removeIf([windowStart](const QHash<QString, QList<qint64>>::iterator &it) {
      return it.value().isEmpty() || it.value().last() <= windowStart;
    });
    m_failureKeysAtLastPurge = m_failures.size();
  }
}

void LoginThrottle::storeNewHash(const User &verifiedUser, const QString &newHash) {
  const User user = m_engine->userEngine()->userByUserId(verifiedUser.userId());
  // A hash changed meanwhile is newer than what the login verified.
  if (user.isNull() || user.passwordHash() != verifiedUser.passwordHash()) {
    return;
  }
  // The modification time stays: clients see no change, as the hash is never sent.
  m_engine->userEngine()->updateUser(User(user.userId(), user.userName(), newHash, user.status(),
                                          user.isAdmin(), user.properties(),
                                          user.createdUtcMillis(),
                                          user.lastModifiedUtcMillis()));
}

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

QString failureKeyOf(const QString &peer, const QString &userName) {
  return peer + u'\n' + userName;
}

// The name as QDebug quotes a text: in double quotes, with quotes, backslashes and control
// characters escaped.
QString quoted(const QString &text) {
  QString result;
  QDebug(&result).nospace() << text;
  return result;
}

}  // namespace

// Answers are handed out only when the outermost call leaves, so that no caller's code runs
// while the queues are half changed.
struct LoginThrottle::EntryScope {
  explicit EntryScope(LoginThrottle *throttle) : m_throttle(throttle) { ++m_throttle->m_depth; }
  ~EntryScope() {
    if (--m_throttle->m_depth == 0) {
      m_throttle->deliverAnswers();
    }
  }
  EntryScope(const EntryScope &) = delete;
  EntryScope &operator=(const EntryScope &) = delete;

  LoginThrottle *m_throttle;
};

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
  // Nobody would get the answer.
  if (context == nullptr) {
    return;
  }
  const EntryScope scope(this);
  const quint64 id = ++m_lastId;
  Check &check = m_checks[id];
  check.peer = peerText(peerAddress);
  check.failureKey = failureKeyOf(check.peer, userName);
  check.userName = userName;
  check.user = user;
  check.password = password;
  check.context = context;
  check.contextWatch = connect(context, &QObject::destroyed, this, [this, id] {
    const EntryScope dropScope(this);
    drop(id);
  });
  check.done = std::move(done);
  if (isSlowed(check.failureKey)) {
    toName(id, check);
    return;
  }
  const QString peer = check.peer;
  enqueue(id, check);
  fillPlaces(peer);
}

qint64 LoginThrottle::delayBeforeNextCheck(const QHostAddress &peerAddress,
                                           const QString &userName) const {
  return delayFor(failureKeyOf(peerText(peerAddress), userName));
}

int LoginThrottle::waitingCheckCount(const QHostAddress &peerAddress,
                                     const QString &userName) const {
  const auto name = m_nameChecks.find(failureKeyOf(peerText(peerAddress), userName));
  return name == m_nameChecks.end() ? 0 : int(name->second.waiting.size());
}

int LoginThrottle::runningCheckCount(const QHostAddress &peerAddress) const {
  const auto peer = m_peerChecks.find(peerText(peerAddress));
  return peer == m_peerChecks.end() ? 0 : peer->second.running;
}

bool LoginThrottle::isSlowed(const QString &failureKey) const {
  // Those already waiting go first, also once the failures are forgotten.
  return m_nameChecks.count(failureKey) > 0 || delayFor(failureKey) > 0;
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

void LoginThrottle::enqueue(quint64 id, Check &check) {
  check.stage = Stage::Queued;
  check.turn = ++m_lastTurn;
  m_peerChecks[check.peer].queue.emplace(check.turn, id);
}

void LoginThrottle::fillPlaces(const QString &peerKey) {
  // Looked up again on every round: handing a check to its name may begin its name's next
  // check, which may come back here.
  for (;;) {
    const auto peer = m_peerChecks.find(peerKey);
    if (peer == m_peerChecks.end()) {
      return;
    }
    if (peer->second.running >= kMaxRunningChecksPerPeer || peer->second.queue.empty()) {
      eraseIfIdle(peerKey);
      return;
    }
    const quint64 id = peer->second.queue.begin()->second;
    peer->second.queue.erase(peer->second.queue.begin());
    Check &check = m_checks.at(id);
    // The delay is worked out when the check's turn comes, not when it arrived, so that
    // attempts sent all at once wait as those sent one after another do.
    if (!check.hasWaited && isSlowed(check.failureKey)) {
      toName(id, check);
      continue;
    }
    ++peer->second.running;
    run(id, check);
  }
}

void LoginThrottle::toName(quint64 id, Check &check) {
  const QString failureKey = check.failureKey;
  NameChecks &name = m_nameChecks[failureKey];
  if (name.waiting.size() >= kMaxWaitingChecksPerName) {
    if (!name.hasLoggedRefusal) {
      name.hasLoggedRefusal = true;
      qWarning().noquote() << QStringLiteral("Too many logins wait for user %1 from %2; more fail "
                                             "unchecked")
                                  .arg(quoted(check.userName), check.peer);
    }
    finish(id, true, false);
    return;
  }
  name.waiting.append(id);
  check.stage = Stage::Waiting;
  if (name.waiting.size() == 1) {
    beginFirstOfName(failureKey);
  }
}

void LoginThrottle::beginFirstOfName(const QString &failureKey) {
  const auto name = m_nameChecks.find(failureKey);
  if (name == m_nameChecks.end() || name->second.waiting.isEmpty()) {
    return;
  }
  const quint64 id = name->second.waiting.first();
  m_checks.at(id).stage = Stage::Delayed;
  // After the failures of the check before it, so that each waits longer than the last.
  const qint64 delay = delayFor(failureKey);
  if (delay <= 0) {
    onDelayOver(id);
    return;
  }
  m_delayScheduler(delay, [this, id] {
    const EntryScope scope(this);
    onDelayOver(id);
  });
}

void LoginThrottle::onDelayOver(quint64 id) {
  const auto found = m_checks.find(id);
  // Dropped meanwhile.
  if (found == m_checks.end() || found->second.stage != Stage::Delayed) {
    return;
  }
  Check &check = found->second;
  check.hasWaited = true;
  // Behind the address's checks that came meanwhile: the wait held no place.
  const QString peer = check.peer;
  enqueue(id, check);
  fillPlaces(peer);
}

void LoginThrottle::run(quint64 id, Check &check) {
  check.stage = Stage::Running;
  const QString hash = check.user.isNull() ? QString() : check.user.passwordHash();
  // The throttle is the context, so that its count of running checks stays right when the
  // requester goes meanwhile.
  PasswordVerifier::verifyLogin(check.password, hash, this,
                                [this, id](bool isMatch, const QString &newHash) {
                                  const EntryScope scope(this);
                                  onChecked(id, isMatch, newHash);
                                });
  check.password.clear();
}

void LoginThrottle::onChecked(quint64 id, bool isMatch, const QString &newHash) {
  const auto found = m_checks.find(id);
  if (found == m_checks.end()) {
    return;
  }
  const Check &check = found->second;
  const QString peerKey = check.peer;
  const QString failureKey = check.failureKey;
  const User user = check.user;
  const bool hasWaited = check.hasWaited;
  // One whose requester has gone meanwhile leaves no trace: nobody learns its answer.
  const bool isAnswered = !check.context.isNull();
  if (isAnswered) {
    if (isMatch) {
      m_failures.remove(failureKey);
    } else {
      qWarning().noquote() << "Failed login for user" << quoted(check.userName) << "from"
                           << peerKey;
      recordFailure(failureKey);
    }
  }
  if (const auto peer = m_peerChecks.find(peerKey); peer != m_peerChecks.end()) {
    --peer->second.running;
  }
  finish(id, isAnswered, isMatch);
  // After the failure is counted, so that the next check of the name sees it.
  if (hasWaited) {
    leaveName(id, failureKey);
  }
  fillPlaces(peerKey);
  // After the answer, which compares the stored hash with the one it verified.
  if (isAnswered && isMatch && !newHash.isEmpty()) {
    m_answers.append([this, user, newHash] { storeNewHash(user, newHash); });
  }
}

void LoginThrottle::drop(quint64 id) {
  const auto found = m_checks.find(id);
  if (found == m_checks.end()) {
    return;
  }
  const Check &check = found->second;
  // Its hash is being computed; its end gives the place back and answers nobody.
  if (check.stage == Stage::Running) {
    return;
  }
  const QString peerKey = check.peer;
  const QString failureKey = check.failureKey;
  if (check.stage == Stage::Queued) {
    if (const auto peer = m_peerChecks.find(peerKey); peer != m_peerChecks.end()) {
      peer->second.queue.erase(check.turn);
    }
  }
  const bool isOfName = check.stage != Stage::Queued || check.hasWaited;
  finish(id, false, false);
  if (isOfName) {
    leaveName(id, failureKey);
  }
  eraseIfIdle(peerKey);
}

void LoginThrottle::leaveName(quint64 id, const QString &failureKey) {
  const auto name = m_nameChecks.find(failureKey);
  if (name == m_nameChecks.end()) {
    return;
  }
  QList<quint64> &waiting = name->second.waiting;
  const bool wasFirst = !waiting.isEmpty() && waiting.first() == id;
  waiting.removeOne(id);
  if (waiting.isEmpty()) {
    // The burst is over; the next refusal is logged again.
    m_nameChecks.erase(name);
    return;
  }
  if (wasFirst) {
    beginFirstOfName(failureKey);
  }
}

void LoginThrottle::finish(quint64 id, bool answer, bool isMatch) {
  const auto found = m_checks.find(id);
  if (found == m_checks.end()) {
    return;
  }
  Check check = std::move(found->second);
  m_checks.erase(found);
  disconnect(check.contextWatch);
  if (answer) {
    m_answers.append([context = check.context, done = std::move(check.done), isMatch] {
      if (!context.isNull()) {
        done(isMatch);
      }
    });
  }
}

void LoginThrottle::eraseIfIdle(const QString &peerKey) {
  const auto peer = m_peerChecks.find(peerKey);
  if (peer != m_peerChecks.end() && peer->second.running == 0 && peer->second.queue.empty()) {
    m_peerChecks.erase(peer);
  }
}

void LoginThrottle::deliverAnswers() {
  // An answer's code may call in again; this loop hands out what that adds.
  if (m_isDelivering) {
    return;
  }
  m_isDelivering = true;
  while (!m_answers.isEmpty()) {
    const std::function<void()> answer = m_answers.takeFirst();
    answer();
  }
  m_isDelivering = false;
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

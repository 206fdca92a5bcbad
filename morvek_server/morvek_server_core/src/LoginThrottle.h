#pragma once

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QString>
#include <functional>
#include <memory>

#include "User.h"

class Engine;

// The password check of every login (native, web API login and Basic authentication), between
// the request and the login threads:
// - a peer address has at most kMaxPendingChecksPerPeer checks on the login threads at once; its
//   further checks wait in order, so that one address cannot fill the threads for the others;
// - every failed check is logged as a Warning with the user name and the peer address;
// - once a user name has failed kFreeFailureCount times from one address within
//   kFailureWindowMillis, each further check of that name from that address waits first, from
//   kFirstDelayMillis doubling up to kMaxDelayMillis, on a timer, when its turn comes; the wait
//   keeps the address's place; a match forgets the failures.
//   No account is ever locked;
// - an unknown user name is checked against a dummy hash, so that it takes as long as a known
//   one; a match with a hash weaker than new ones stores a new hash of the password.
// Main thread only.
class LoginThrottle : public QObject {
  Q_OBJECT

 public:
  static constexpr int kMaxPendingChecksPerPeer = 2;
  static constexpr int kFreeFailureCount = 11;
  static constexpr qint64 kFailureWindowMillis = 10 * 60 * 1000;
  static constexpr qint64 kFirstDelayMillis = 1000;
  static constexpr qint64 kMaxDelayMillis = 30 * 1000;

  // Runs `continuation` after `delayMillis`; the default is a single-shot timer on the throttle.
  using DelayScheduler = std::function<void(qint64 delayMillis, std::function<void()> continuation)>;

  // The engine is not owned and must outlive the throttle.
  LoginThrottle(Engine *engine, QObject *parent);

  // Checks `password` for `userName`; `user` is the user that name found (null for none). Calls
  // done on the main thread once the check has run: with false for an unknown name. Not at all
  // when the context is destroyed first.
  void checkPassword(const QHostAddress &peerAddress, const QString &userName, const User &user,
                     const QString &password, QObject *context,
                     std::function<void(bool isMatch)> done);

  // The wait the next check of this name from this address would have, in milliseconds.
  qint64 delayBeforeNextCheck(const QHostAddress &peerAddress, const QString &userName) const;

  // For tests: delays go through `scheduler` instead of a timer.
  void setDelaySchedulerForTests(DelayScheduler scheduler);

 private:
  struct Check {
    QString peer;
    QString failureKey;
    QString userName;
    User user;
    QString password;
    QPointer<QObject> context;
    std::function<void(bool isMatch)> done;
  };
  struct PeerChecks {
    int running = 0;
    QQueue<Check> waiting;
  };

  void begin(Check check);
  void verify(const std::shared_ptr<Check> &check);
  // Frees the address's place and begins its next waiting check.
  void release(const QString &peerKey);
  void onChecked(const Check &check, bool isMatch, const QString &newHash);
  qint64 delayFor(const QString &failureKey) const;
  void recordFailure(const QString &failureKey);
  // The failures of the key that are still inside the window, oldest first.
  QList<qint64> recentFailures(const QString &failureKey) const;
  void storeNewHash(const User &verifiedUser, const QString &newHash);

  Engine *m_engine;
  DelayScheduler m_delayScheduler;
  QHash<QString, PeerChecks> m_peerChecks;
  QHash<QString, QList<qint64>> m_failures;
  qsizetype m_failureKeysAtLastPurge = 0;
};

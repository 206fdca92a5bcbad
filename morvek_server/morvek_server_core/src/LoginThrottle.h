#pragma once

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <unordered_map>

#include "User.h"

class Engine;

// The password check of every login (native, web API login and Basic authentication), between
// the request and the login threads:
// - a peer address has at most kMaxRunningChecksPerPeer checks on the login threads at once;
//   its further checks wait in order for a place, so that one address cannot fill the threads
//   for the others;
// - every failed check is logged as a Warning with the user name and the peer address;
// - once a user name has failed kFreeFailureCount times from one address within
//   kFailureWindowMillis, its checks from that address go one at a time, each waiting first,
//   from kFirstDelayMillis doubling up to kMaxDelayMillis, on a timer; that wait holds no place
//   of the address and nobody else's check, only the name from the address. At most
//   kMaxWaitingChecksPerName of them wait; a further one fails at once, unchecked (logged once
//   until they have all gone). A match forgets the failures. No account is ever locked;
// - a check whose context goes before it has run is dropped: no hash, no log, no failure;
// - an unknown user name is checked against a dummy hash, so that it takes as long as a known
//   one; a match with a hash weaker than new ones stores a new hash of the password.
// Main thread only.
class LoginThrottle : public QObject {
  Q_OBJECT

 public:
  static constexpr int kMaxRunningChecksPerPeer = 2;
  static constexpr int kMaxWaitingChecksPerName = 4;
  static constexpr int kFreeFailureCount = 11;
  static constexpr qint64 kFailureWindowMillis = 10 * 60 * 1000;
  static constexpr qint64 kFirstDelayMillis = 1000;
  static constexpr qint64 kMaxDelayMillis = 30 * 1000;

  // Runs `continuation` after `delayMillis`; the default is a single-shot timer on the throttle.
  using DelayScheduler = std::function<void(qint64 delayMillis, std::function<void()> continuation)>;

  // The engine is not owned and must outlive the throttle.
  LoginThrottle(Engine *engine, QObject *parent);

  // Checks `password` for `userName`; `user` is the user that name found (null for none). Calls
  // done on the main thread once the check has run (with false for an unknown name), or at once
  // with false when too many checks of the name from the address wait. Not at all when the
  // context is destroyed first: the context stands for the requester, whose going drops the
  // check.
  void checkPassword(const QHostAddress &peerAddress, const QString &userName, const User &user,
                     const QString &password, QObject *context,
                     std::function<void(bool isMatch)> done);

  // The wait the next check of this name from this address would have, in milliseconds.
  qint64 delayBeforeNextCheck(const QHostAddress &peerAddress, const QString &userName) const;
  // The checks of this name from this address that have not run yet and go one at a time: the
  // one that waits for its delay or for a place, and those behind it.
  int waitingCheckCount(const QHostAddress &peerAddress, const QString &userName) const;
  // The checks of this address on the login threads.
  int runningCheckCount(const QHostAddress &peerAddress) const;

  // For tests: delays go through `scheduler` instead of a timer.
  void setDelaySchedulerForTests(DelayScheduler scheduler);

 private:
  enum class Stage {
    // In its address's queue for a place.
    Queued,
    // Behind another check of its name.
    Waiting,
    // The first of its name, waiting for its delay.
    Delayed,
    Running,
  };
  struct Check {
    QString peer;
    QString failureKey;
    QString userName;
    User user;
    QString password;
    QPointer<QObject> context;
    QMetaObject::Connection contextWatch;
    std::function<void(bool isMatch)> done;
    Stage stage = Stage::Queued;
    // Its name's wait is over: it runs at its turn.
    bool hasWaited = false;
    // Its place in its address's queue while it is Queued.
    quint64 turn = 0;
  };
  struct PeerChecks {
    int running = 0;
    // Check ids by turn.
    std::map<quint64, quint64> queue;
  };
  struct NameChecks {
    // Check ids, the first one delayed, queued or running.
    QList<quint64> waiting;
    bool hasLoggedRefusal = false;
  };
  // Counts the calls into the throttle; the outermost one delivers the answers.
  struct EntryScope;

  bool isSlowed(const QString &failureKey) const;
  void enqueue(quint64 id, Check &check);
  // Gives free places to the address's queued checks, in order.
  void fillPlaces(const QString &peerKey);
  // Hands the check to its name, or refuses it when the name has enough waiting.
  void toName(quint64 id, Check &check);
  // Starts the delay of the name's first waiting check.
  void beginFirstOfName(const QString &failureKey);
  void onDelayOver(quint64 id);
  void run(quint64 id, Check &check);
  void onChecked(quint64 id, bool isMatch, const QString &newHash);
  // The requester went: the check leaves wherever it waits.
  void drop(quint64 id);
  // Takes the check out of its name's list and lets the next one begin.
  void leaveName(quint64 id, const QString &failureKey);
  // Forgets the check; its answer, if any, goes out once the throttle's state is settled.
  void finish(quint64 id, bool answer, bool isMatch);
  void eraseIfIdle(const QString &peerKey);
  void deliverAnswers();
  qint64 delayFor(const QString &failureKey) const;
  void recordFailure(const QString &failureKey);
  // The failures of the key that are still inside the window, oldest first.
  QList<qint64> recentFailures(const QString &failureKey) const;
  void storeNewHash(const User &verifiedUser, const QString &newHash);

  Engine *m_engine;
  DelayScheduler m_delayScheduler;
  // Every check that has not ended, running ones included.
  std::unordered_map<quint64, Check> m_checks;
  // Node-based, so that a reference stays good while others are added.
  std::unordered_map<QString, PeerChecks> m_peerChecks;
  std::unordered_map<QString, NameChecks> m_nameChecks;
  quint64 m_lastId = 0;
  quint64 m_lastTurn = 0;
  // Answers and what must follow them, in order, for when the state is settled.
  QList<std::function<void()>> m_answers;
  int m_depth = 0;
  bool m_isDelivering = false;
  QHash<QString, QList<qint64>> m_failures;
  qsizetype m_failureKeysAtLastPurge = 0;
};

/*
 * Scripts of opens, commits, failures and sends are played on a fresh TurnCommitGate, and the list
 * of what has gone out is compared after every step, so both the order and the moment of each send
 * are pinned down. Two more tests cover sends made from inside a release and ends that arrive with
 * nothing open.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "LogCapture.h"
#include "TurnCommitGate.h"

namespace {

// One step on a gate and what has been sent after it: "open", "commit", "fail", "send x"
// (nothing instead) or "send x!" (which sends "!x" instead after a failure).
struct Step {
  const char *action;
  const char *sentAfter;
};

// Every script closes all the transactions it opens, because the test expects the gate not to hold
// after the last step.
struct GateCase {
  const char *name;
  std::vector<Step> steps;
};

// Whatever is not one of the three transaction words is played as a send, so a misspelt word in a
// script would become one.
void run(TurnCommitGate *gate, const QString &action, QStringList *sent) {
  if (action == QLatin1String("open")) {
    gate->onTransactionOpened();
  } else if (action == QLatin1String("commit")) {
    gate->onTransactionCommitted();
  } else if (action == QLatin1String("fail")) {
    gate->onTransactionFailed();
  } else {
    // Skips the five characters of "send ": "send b!" leaves "b!", whose mark is noted and then
    // removed to give "b".
    QString name = action.mid(5);
    const bool hasInstead = name.endsWith(QLatin1Char('!'));
    name.remove(QLatin1Char('!'));
    // Stays an empty function without the mark; the gate must then send nothing for this entry
    // after a failure.
    std::function<void()> instead;
    if (hasInstead) {
      // The name is captured by value because a held send runs during a later call of run, when
      // this local is gone.
      instead = [sent, name] { sent->append(QLatin1Char('!') + name); };
    }
    gate->send([sent, name] { sent->append(name); }, instead);
  }
}

TEST(TurnCommitGateTest, SendsWaitForEveryOpenTransactionAndAFailureSendsTheirReplacements) {
  const GateCase cases[] = {
      {"nothing open sends at once", {{"send a", "a"}, {"send b!", "a b"}}},
      {"held in order until the commit",
       {{"send a", "a"}, {"open", "a"}, {"send b", "a"}, {"send c!", "a"}, {"commit", "a b c"},
        {"send d", "a b c d"}}},
      {"a failure sends the replacements only",
       {{"open", ""}, {"send a!", ""}, {"send b", ""}, {"send c!", ""}, {"fail", "!a !c"},
        {"send d", "!a !c d"}}},
      {"two transactions: both must commit",
       {{"open", ""}, {"open", ""}, {"send a", ""}, {"commit", ""}, {"send b", ""},
        {"commit", "a b"}}},
      {"one of two fails: what waits fails at once, later sends wait for the other",
       {{"open", ""}, {"open", ""}, {"send a!", ""}, {"fail", "!a"}, {"send b!", "!a"},
        {"commit", "!a b"}}},
      {"a turn after a failure holds again",
       {{"open", ""}, {"send a!", ""}, {"fail", "!a"}, {"open", "!a"}, {"send b!", "!a"},
        {"commit", "!a b"}}},
  };
  for (const GateCase &gateCase : cases) {
    SCOPED_TRACE(gateCase.name);
    TurnCommitGate gate;
    QStringList sent;
    for (const Step &step : gateCase.steps) {
      SCOPED_TRACE(step.action);
      run(&gate, QString::fromLatin1(step.action), &sent);
      // Checked inside the loop so that a send leaving too early fails at its own step, even if
      // the final list would match.
      EXPECT_EQ(sent.join(QLatin1Char(' ')), QString::fromLatin1(step.sentAfter));
    }
    EXPECT_FALSE(gate.isHolding());
  }
}

// The first commit runs "a", which sends "a2" at once, opens a transaction and has "a3" held. "b"
// belongs to the release already under way, so it still goes out; "a3" needs the second commit.
TEST(TurnCommitGateTest, WhatAReleaseSendsMeetsTheGateAsItIsThen) {
  TurnCommitGate gate;
  QStringList sent;
  gate.onTransactionOpened();
  gate.send([&] {
    sent.append(QStringLiteral("a"));
    // Nothing open any more: at once, even before the rest of the release.
    gate.send([&] { sent.append(QStringLiteral("a2")); });
    // A write of the release opens the next turn's transaction.
    gate.onTransactionOpened();
    gate.send([&] { sent.append(QStringLiteral("a3")); });
  });
  gate.send([&] { sent.append(QStringLiteral("b")); });
  gate.onTransactionCommitted();
  EXPECT_EQ(sent, (QStringList{"a", "a2", "b"}));
  EXPECT_TRUE(gate.isHolding());
  gate.onTransactionCommitted();
  EXPECT_EQ(sent, (QStringList{"a", "a2", "b", "a3"}));
}

TEST(TurnCommitGateTest, AnEndWithoutAnOpenTransactionIsLoggedAndChangesNothing) {
  test_support::LogCapture log;
  TurnCommitGate gate;
  gate.onTransactionCommitted();
  gate.onTransactionFailed();
  EXPECT_EQ(log.texts(QtCriticalMsg),
            (QStringList{"TurnCommitGate: a commit without an open transaction",
                         "TurnCommitGate: a failure without an open transaction"}));
  EXPECT_FALSE(gate.isHolding());
  bool sent = false;
  // The two stray ends must not unbalance the gate: a send right after them still goes out at
  // once.
  gate.send([&] { sent = true; });
  EXPECT_TRUE(sent);
}

}  // namespace

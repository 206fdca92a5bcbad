/*
 * Holds the message type numbers, names and flags to the golden registry tables, then checks the
 * list class built from them. The type tests make values in two ways: through fromInt, which turns
 * an unknown number into Unknown, and through a plain cast, which keeps it. A LogCapture around
 * the calls shows which of them log. The golden tables lack 0 and the compressed-args mark, so the
 * tests add these two by hand wherever the full set of values matters.
 */
#include <gmock/gmock.h>

#include <QSet>
#include <algorithm>
#include <climits>
#include <latch>
#include <thread>
#include <vector>

#include "FreshProcess.h"
#include "LogCapture.h"
#include "RegistryGolden.h"
#include "core/NetworkMessageType.h"
#include "core/NetworkMessageTypeList.h"

namespace {

using client_server_protocol::NetworkMessageType;
using client_server_protocol::NetworkMessageTypeList;
using test_support::LogCapture;

// Known to fromInt and allValues but not a golden row, like 0. With 320 rows, these two make the
// 322 values expected below.
constexpr int kMark = 32512;

// Skips the check of fromInt, so a type can hold an unassigned number such as 5 and the other
// methods can be tested on it.
NetworkMessageType stored(int number) {
  return NetworkMessageType(static_cast<NetworkMessageType::Value>(number));
}

QSet<int> goldenIds() {
  QSet<int> ids;
  for (const auto &row : registry_golden::kTypeNames) {
    ids.insert(row.id);
  }
  return ids;
}

// A repeated id in the array would vanish in the set, which is why callers assert the size of the
// result.
template <std::size_t N>
QSet<int> setOf(const qint16 (&ids)[N]) {
  return QSet<int>(std::begin(ids), std::end(ids));
}

// Keeps the order of the list, so a comparison with it also checks the sorting.
QList<int> numbersOf(const NetworkMessageTypeList &list) {
  QList<int> numbers;
  for (const NetworkMessageType type : list.values()) {
    numbers.append(type.toInt());
  }
  return numbers;
}

TEST(NetworkMessageTypeTest, FromIntKeepsExactlyTheRegistryValues) {
  const QSet<int> registry = goldenIds();
  ASSERT_EQ(registry.size(), 320);
  QList<int> numbers;
  // Runs past 32767, the largest qint16, and so covers both sides of the mark. Of the wider
  // numbers added below, 65543 cut to 16 bits would wrongly become 7, and 65536 would become 0.
  for (int n = -2000; n <= 34000; ++n) {
    numbers.append(n);
  }
  // No narrowing to 16 bits: a number whose low half is an id is still unknown.
  numbers += {65536 + 7, 65536 + kMark, -65536 + 1, 65536, INT_MIN, INT_MAX};

  LogCapture capture;
  QStringList expectedLog;
  QStringList logged;
  qsizetype loggedCount = 0;
  QString category;
  for (const int n : numbers) {
    const bool known = n == 0 || n == kMark || registry.contains(n);
    const NetworkMessageType type = NetworkMessageType::fromInt(n);
    if (known) {
      EXPECT_EQ(type.toInt(), n);
    } else {
      // Only unknown numbers add an expected line, so a line logged for a known one makes the
      // final comparison fail.
      EXPECT_EQ(type, NetworkMessageType::Unknown) << n;
      expectedLog.append(QStringLiteral("Unexpected value: %1").arg(n));
    }
    // Each number in its own spell: the line is logged once in a spell.
    logged += capture.texts(QtCriticalMsg);
    // Counts lines of every level, so an extra warning or debug line is noticed as well as an
    // extra critical one.
    loggedCount += capture.texts().size();
    if (category.isEmpty() && !capture.messages().isEmpty()) {
      category = capture.messages().first().category;
    }
    // Without this, the lines of earlier numbers would be added again on the next turn.
    capture.clear();
  }
  EXPECT_EQ(logged, expectedLog);
  EXPECT_EQ(loggedCount, expectedLog.size());
  EXPECT_EQ(category, QStringLiteral("default"));
}

TEST(NetworkMessageTypeTest, NamesAreTheRegistryTexts) {
  LogCapture capture;
  for (const auto &row : registry_golden::kTypeNames) {
    EXPECT_EQ(stored(row.id).name(), QString::fromLatin1(row.name));
  }
  EXPECT_EQ(NetworkMessageType(NetworkMessageType::Unknown).name(), QStringLiteral("Unknown"));
  EXPECT_EQ(stored(kMark).name(), QStringLiteral("NetworkMessageWithCompressedArgsDataMark"));
  EXPECT_EQ(NetworkMessageType(NetworkMessageType::InitConnectionRequest).toInt(), 78);
  EXPECT_EQ(NetworkMessageType(NetworkMessageType::InitConnectionResponse).toInt(), 6);
  EXPECT_TRUE(capture.isEmpty());

  // A number without a name is shown as its digits, with one critical line. The inner capture is
  // new for each number, so exactly one line is expected each time.
  for (const int unassigned : {5, -1, 426, 32767}) {
    SCOPED_TRACE(unassigned);
    LogCapture unexpected;
    EXPECT_EQ(stored(unassigned).name(), QString::number(unassigned));
    EXPECT_EQ(unexpected.texts(QtCriticalMsg),
              QStringList{QStringLiteral("Unexpected m_value: \"%1\"").arg(unassigned)});
  }
}

TEST(NetworkMessageTypeTest, CompressionAndSecretsFollowTheirLists) {
  const QSet<int> neverCompressed = setOf(registry_golden::kNeverCompressed);
  const QSet<int> withSecret = setOf(registry_golden::kWithSecret);
  ASSERT_EQ(neverCompressed.size(), 15);
  ASSERT_EQ(withSecret.size(), 21);
  for (const auto &row : registry_golden::kTypeNames) {
    SCOPED_TRACE(row.name);
    // The golden list holds the exceptions: a registry type is compressible unless listed there,
    // while a secret has to be listed.
    EXPECT_EQ(stored(row.id).isCompressible(), !neverCompressed.contains(row.id));
    EXPECT_EQ(stored(row.id).hasSecret(), withSecret.contains(row.id));
  }
  // Unlike name(), these two queries stay silent for an unassigned number such as 5 and give the
  // defaults: compressible, no secret.
  LogCapture capture;
  for (const int other : {0, kMark, 5, -1, 408, 410, 164, 166}) {
    SCOPED_TRACE(other);
    EXPECT_TRUE(stored(other).isCompressible());
  }
  for (const int other : {0, kMark, 5}) {
    EXPECT_FALSE(stored(other).hasSecret());
  }
  EXPECT_TRUE(capture.isEmpty());
}

TEST(NetworkMessageTypeTest, AllValuesAreEveryValueOnceAscending) {
  QList<int> expected = goldenIds().values();
  expected += {0, kMark};
  std::sort(expected.begin(), expected.end());
  const NetworkMessageTypeList &all = NetworkMessageType::allValues();
  EXPECT_EQ(numbersOf(all), expected);
  EXPECT_EQ(all.values().first(), NetworkMessageType::Unknown);
  EXPECT_EQ(all.values().last(), NetworkMessageType::NetworkMessageWithCompressedArgsDataMark);
  // The same address on a second call shows that one shared list is returned, not a new one.
  EXPECT_EQ(&NetworkMessageType::allValues(), &all);
}

// Needs a fresh process because an earlier test may already have called allValues() here, and then
// no thread would be the first.
TEST(NetworkMessageTypeTest, AllValuesIsBuiltOnceWhenEightThreadsCallItFirst) {
  expectInFreshProcess([] {
    constexpr int kThreads = 8;
    // Holds the threads until all eight have arrived, so their first calls overlap as much as
    // possible.
    std::latch start(kThreads);
    std::vector<const NetworkMessageTypeList *> seen(kThreads, nullptr);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
      // The index is captured by value because the loop goes on changing it. Each thread writes
      // its own slot of a vector that is already full size, so no lock is needed, and the joins
      // come before the reading.
      threads.emplace_back([&, i] {
        start.arrive_and_wait();
        seen[i] = &NetworkMessageType::allValues();
      });
    }
    for (std::thread &thread : threads) {
      thread.join();
    }
    return std::all_of(seen.begin(), seen.end(),
                       [&](const NetworkMessageTypeList *list) { return list == seen.front(); }) &&
           seen.front()->count() == 322;
  });
}

TEST(NetworkMessageTypeListTest, SortedWithoutRepeatsWhateverTheInput) {
  const struct {
    QList<int> input;
    QList<int> expected;
  } rows[] = {
      {{3, 1, 3, 2}, {1, 2, 3}},
      {{5, -2}, {-2, 5}},
      {{}, {}},
      {{kMark, 0, kMark, 0}, {0, kMark}},
      {{-32768, 32767, -32768}, {-32768, 32767}},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.input));
    QList<NetworkMessageType> values;
    for (const int n : row.input) {
      values.append(stored(n));
    }
    const QList<NetworkMessageType> before = values;
    const NetworkMessageTypeList list(values);
    EXPECT_EQ(numbersOf(list), row.expected);
    // The caller's list is left as it was.
    EXPECT_EQ(values, before);

    // The same input as 16-bit numbers must give an equal list, and writing that list out gives
    // the sorted numbers, not the input order.
    QList<qint16> numbers(row.input.begin(), row.input.end());
    const NetworkMessageTypeList fromWire = NetworkMessageTypeList::fromInt16List(numbers);
    EXPECT_EQ(fromWire, list);
    EXPECT_EQ(fromWire.toInt16List(), QList<qint16>(row.expected.begin(), row.expected.end()));
  }
  const NetworkMessageTypeList initialized = {NetworkMessageType::LoginRequest,
                                              NetworkMessageType::HandshakeRequest,
                                              NetworkMessageType::LoginRequest};
  // LoginRequest is 7 and HandshakeRequest is 1, so the input 7, 1, 7 becomes 1, 7.
  EXPECT_EQ(numbersOf(initialized), QList<int>({1, 7}));
  EXPECT_TRUE(initialized.contains(NetworkMessageType::LoginRequest));
  EXPECT_FALSE(initialized.contains(NetworkMessageType::LoginResponse));
  EXPECT_TRUE(NetworkMessageTypeList().isEmpty());
}

}  // namespace

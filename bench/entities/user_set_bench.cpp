// The users of a client's id list (UsersByUserIds requests): the id list comes from the client,
// so its cost must not grow with the product of its size and the number of users.
#include <benchmark/benchmark.h>

#include <QList>
#include <QRandomGenerator>

#include "UserSet.h"

namespace {

constexpr int kUserCount = 50000;
constexpr int kRequestedIdCount = 10000;

UserSet users() {
  QList<User> list;
  list.reserve(kUserCount);
  for (int i = 1; i <= kUserCount; ++i) {
    list.append(User(i, QStringLiteral("user%1").arg(i), QString(), UserStatus::Active, false,
                     UserProperties(), 0, 0));
  }
  return UserSet(list);
}

// Unordered, with repeats and ids of no user, as a client may send them.
QList<qint64> requestedIds() {
  QRandomGenerator random(42);
  QList<qint64> ids;
  ids.reserve(kRequestedIdCount);
  for (int i = 0; i < kRequestedIdCount; ++i) {
    ids.append(random.bounded(1, kUserCount * 5 / 4));
  }
  return ids;
}

void BM_UsersByUserIds(benchmark::State &state) {
  const UserSet set = users();
  const QList<qint64> ids = requestedIds();
  for (auto _ : state) {
    benchmark::DoNotOptimize(set.usersByUserIds(ids));
  }
}
BENCHMARK(BM_UsersByUserIds)->Unit(benchmark::kMicrosecond);

// Baseline: one userByUserId look-up per requested id, without sorting or de-duplicating.
void BM_UserByUserIdPerId(benchmark::State &state) {
  const UserSet set = users();
  const QList<qint64> ids = requestedIds();
  for (auto _ : state) {
    for (const qint64 id : ids) {
      benchmark::DoNotOptimize(set.userByUserId(id));
    }
  }
}
BENCHMARK(BM_UserByUserIdPerId)->Unit(benchmark::kMicrosecond);

}  // namespace

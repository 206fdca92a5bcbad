// Bearer authentication of the web API: the user id behind a token among every user's tokens.
// The index look-up must not grow with the number of users; a plain scan over the tokens is
// the baseline. Reading the stored token set, which every authentication does first, is
// measured beside it.
#include <benchmark/benchmark.h>

#include <QList>

#include "RandomUtil.h"
#include "ServerProperty.h"
#include "WebApiAccessTokens.h"

namespace {

struct TokenFixture {
  WebApiAccessTokens tokens;
  QList<QByteArray> tokenBytes;
};

const TokenFixture &fixture(int userCount) {
  static TokenFixture made = [userCount] {
    TokenFixture f;
    for (int userId = 1; userId <= userCount; ++userId) {
      const QByteArray token = randomBytes(16);
      f.tokens.insert(WebApiAccessToken(userId, -1, token));
      f.tokenBytes.append(token);
    }
    return f;
  }();
  return made;
}

constexpr int kUserCount = 10000;

void BM_UserIdByToken(benchmark::State &state) {
  const TokenFixture &f = fixture(kUserCount);
  qsizetype i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.tokens.userIdByToken(f.tokenBytes.at(i)));
    i = (i + 7919) % f.tokenBytes.size();
  }
}
BENCHMARK(BM_UserIdByToken);

void BM_UserIdByTokenLinearScanBaseline(benchmark::State &state) {
  const TokenFixture &f = fixture(kUserCount);
  qsizetype i = 0;
  for (auto _ : state) {
    const QByteArray &wanted = f.tokenBytes.at(i);
    qint64 found = -1;
    for (const WebApiAccessToken &token : f.tokens.userIdToTokenMap()) {
      if (token.token() == wanted) {
        found = token.userId();
        break;
      }
    }
    benchmark::DoNotOptimize(found);
    i = (i + 7919) % f.tokenBytes.size();
  }
}
BENCHMARK(BM_UserIdByTokenLinearScanBaseline);

void BM_ReadStoredTokens(benchmark::State &state) {
  const ServerProperty property =
      ServerProperty::fromWebApiAccessTokens(fixture(kUserCount).tokens);
  for (auto _ : state) {
    benchmark::DoNotOptimize(property.toWebApiAccessTokens());
  }
  state.counters["tokens"] = kUserCount;
}
BENCHMARK(BM_ReadStoredTokens)->Unit(benchmark::kMillisecond);

}  // namespace

// Password verification at the chosen iteration count (runs on the main thread at every login
// and every Basic-authenticated REST request) and reading of stored user profiles (the storage
// cache reads every USER row at start).
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <QList>

#include "User.h"
#include "UserProperties.h"

namespace {

// Times password checks against stored hashes, with a bare key derivation as the yardstick, and
// then both directions of the profile BLOB conversion. Each benchmark prepares its input before
// its timing loop, so only the verifying, deriving, parsing or writing is counted. The parse and
// write benchmarks draw on the same generator, so their rates refer to equal sets of profiles.
const QString kPassword = QStringLiteral("correct horse battery staple");

void BM_VerifySaltedPassword(benchmark::State &state) {
  const QString hash = User::passwordHashFromPassword(kPassword);
  for (auto _ : state) {
    benchmark::DoNotOptimize(User::verifyPassword(kPassword, hash));
  }
  // This is the PBKDF2 round count behind one verification, not the number of passes the benchmark
  // loop made.
  state.counters["iterations"] = User::kPasswordHashIterationCount;
}
BENCHMARK(BM_VerifySaltedPassword)->Unit(benchmark::kMillisecond);

// Baseline: the bare OpenSSL derivation at the same count, without parsing or comparing.
void BM_RawPbkdf2Sha256(benchmark::State &state) {
  const QByteArray password = kPassword.toUtf8();
  const unsigned char salt[16] = {};
  // 32 bytes is exactly one SHA-256 output, so PBKDF2 runs its rounds once; a 33-byte key would
  // need a second block and double the baseline's time.
  unsigned char key[32];
  for (auto _ : state) {
    PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()), salt, sizeof salt,
                      User::kPasswordHashIterationCount, EVP_sha256(), sizeof key, key);
    benchmark::DoNotOptimize(key);
  }
}
BENCHMARK(BM_RawPbkdf2Sha256)->Unit(benchmark::kMillisecond);

void BM_VerifySha1Password(benchmark::State &state) {
  const QString hash = QStringLiteral("e5e9fa1ba31ecd1ae84f75caaa474f3a663f05f4");
  for (auto _ : state) {
    benchmark::DoNotOptimize(User::verifyPassword(QStringLiteral("secret"), hash));
  }
}
BENCHMARK(BM_VerifySha1Password);

// Builds count serialized profiles that differ by index: i = 7 gives First7, a birth date of
// 1970-01-08 and the phone number +1 555 0007.
QList<QByteArray> profileBlobs(int count) {
  QList<QByteArray> blobs;
  blobs.reserve(count);
  for (int i = 0; i < count; ++i) {
    UserProperties p;
    p.m_firstName = QStringLiteral("First%1").arg(i);
    p.m_lastName = QStringLiteral("Last%1").arg(i);
    p.m_nickname = QStringLiteral("nick%1").arg(i);
    p.m_dateOfBirth = QDate(1970, 1, 1).addDays(i);
    p.m_jobTitle = QStringLiteral("Engineer");
    p.m_jobDepartment = QStringLiteral("Research and development");
    p.m_phoneNumbers = {QStringLiteral("+1 555 %1").arg(i, 4, 10, QLatin1Char('0'))};
    p.m_emailAddresses = {QStringLiteral("user%1@example.org").arg(i)};
    p.m_personalGlobalPermissions.m_canChangePassword = PermissionState::Granted;
    blobs.append(p.toByteArray());
  }
  return blobs;
}

void BM_ParseUserProperties10k(benchmark::State &state) {
  const QList<QByteArray> blobs = profileBlobs(10000);
  for (auto _ : state) {
    for (const QByteArray &blob : blobs) {
      benchmark::DoNotOptimize(UserProperties::fromByteArray(blob));
    }
  }
  // Counts profiles, not passes: each pass adds 10000 items.
  state.SetItemsProcessed(state.iterations() * blobs.size());
}
BENCHMARK(BM_ParseUserProperties10k)->Unit(benchmark::kMillisecond);

void BM_WriteUserProperties10k(benchmark::State &state) {
  const QList<QByteArray> blobs = profileBlobs(10000);
  QList<UserProperties> profiles;
  for (const QByteArray &blob : blobs) {
    // The objects timed below come from parsing, as loaded profiles do, and this parsing stays
    // outside the measurement.
    profiles.append(UserProperties::fromByteArray(blob));
  }
  for (auto _ : state) {
    for (const UserProperties &p : profiles) {
      benchmark::DoNotOptimize(p.toByteArray());
    }
  }
  state.SetItemsProcessed(state.iterations() * profiles.size());
}
BENCHMARK(BM_WriteUserProperties10k)->Unit(benchmark::kMillisecond);

}  // namespace

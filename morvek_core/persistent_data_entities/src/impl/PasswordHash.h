#pragma once

#include <QString>
#include <QtGlobal>

// The two stored forms of a password hash: the old unsalted SHA-1 digest (40 lower-case hex
// digits) and the salted PBKDF2-HMAC-SHA-256 text "$pbkdf2-sha256$i=<n>$<salt>$<key>" (salt and
// key in standard Base64 without padding).
namespace password_hash {

// Salted texts with a larger count never verify: one stored hash must not be able to stall
// every login attempt.
constexpr int kMaxIterationCount = 10'000'000;

// A new salted text with a fresh 16-byte random salt; empty (which nothing verifies against)
// only when the random generator or the derivation fails, after a Critical log line.
QString saltedText(const QString &password, int iterationCount);

// The iteration count of a well-formed salted text; 0 for any other text.
int saltedIterationCount(const QString &storedText);

// A salted text of the same shape with a random key in place of a derived one: no password
// is known to match it and none needs deriving. For passwords nobody is ever told. Empty only
// when the random generator fails, after a Critical log line.
QString randomText(int iterationCount);

// How many key derivations this process has run; a seam for tests that a path derives none.
quint64 derivationCount();

// Whether the password is the one the stored text was made from. Keys and digests are compared
// in constant time; a text of neither form, or a damaged one, is no match.
bool verify(const QString &password, const QString &storedText);

}  // namespace password_hash

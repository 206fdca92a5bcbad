/*
 * Makes and checks stored password texts with OpenSSL. verify picks the form by shape: 40
 * lower-case hex digits go to the SHA-1 check, and everything else must parse as a salted text,
 * whose own salt and iteration count are then used to derive a key for comparison. saltedText and
 * randomText build the same text layout and differ only in where the key comes from. The parsers
 * accept one spelling per value and refuse anything else, so a damaged text ends as false or 0.
 */
#include "impl/PasswordHash.h"

#include <QByteArray>
#include <QDebug>
#include <QList>
#include <QStringView>
#include <atomic>
#include <limits>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace password_hash {
namespace {

constexpr int kSaltSize = 16;
constexpr int kKeySize = 32;
constexpr int kSha1HexSize = 40;
constexpr QStringView kAlgorithmId = u"pbkdf2-sha256";

// Relaxed order is enough, as the counter guards no other data.
std::atomic<quint64> g_derivationCount{0};

bool fitsInInt(qsizetype size) { return size <= std::numeric_limits<int>::max(); }

// Writes *key only on success. Sizes are checked before the casts to int, since a longer password
// would otherwise be cut or turn negative. A call refused for its size is not counted; one that
// fails inside OpenSSL is.
bool deriveKey(const QByteArray &password, const QByteArray &salt, int iterationCount,
               QByteArray *key) {
  if (!fitsInInt(password.size()) || !fitsInInt(salt.size())) {
    return false;
  }
  g_derivationCount.fetch_add(1, std::memory_order_relaxed);
  QByteArray derived(kKeySize, Qt::Uninitialized);
  const int ok = PKCS5_PBKDF2_HMAC(password.constData(), static_cast<int>(password.size()),
                                   reinterpret_cast<const unsigned char *>(salt.constData()),
                                   static_cast<int>(salt.size()), iterationCount, EVP_sha256(),
                                   kKeySize, reinterpret_cast<unsigned char *>(derived.data()));
  if (ok != 1) {
    return false;
  }
  *key = derived;
  return true;
}

QByteArray toBase64(const QByteArray &bytes) {
  return bytes.toBase64(QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals);
}

// Standard Base64 without padding, in its one canonical spelling.
bool fromBase64(QStringView text, QByteArray *out) {
  // A single digit left over after groups of four carries 6 bits, less than a byte. The lengths
  // used here pass: 16 bytes give 22 digits, 32 bytes give 43.
  if (text.isEmpty() || text.size() % 4 == 1) {
    return false;
  }
  // QByteArray::fromBase64 skips foreign characters by default, so they must be refused before
  // decoding. This also makes the toLatin1 below lossless.
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    const bool inAlphabet = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') ||
                            (u >= '0' && u <= '9') || u == '+' || u == '/';
    if (!inAlphabet) {
      return false;
    }
  }
  const QByteArray encoded = text.toLatin1();
  // For example, "AB" decodes to one zero byte, which encodes back as "AA", so "AB" is refused.
  const QByteArray decoded = QByteArray::fromBase64(encoded, QByteArray::Base64Encoding);
  // Unused low bits of the last digit must be zero, or two texts would name one salt.
  if (toBase64(decoded) != encoded) {
    return false;
  }
  *out = decoded;
  return true;
}

// A positive decimal without sign or leading zero, at most kMaxIterationCount.
bool parseIterationCount(QStringView text, int *out) {
  // Eight digits reach the limit of 10,000,000 and, at 99,999,999 at most, cannot overflow int in
  // the loop. Refusing a leading zero also refuses "0", so an accepted count is at least 1.
  if (text.isEmpty() || text.size() > 8 || text.front() == u'0') {
    return false;
  }
  int value = 0;
  for (const QChar c : text) {
    if (c < u'0' || c > u'9') {
      return false;
    }
    value = value * 10 + (c.unicode() - u'0');
  }
  if (value > kMaxIterationCount) {
    return false;
  }
  *out = value;
  return true;
}

// Upper-case digits are not accepted; such a text goes on to the salted parser, which refuses it.
bool isSha1Hex(const QString &text) {
  if (text.size() != kSha1HexSize) {
    return false;
  }
  for (const QChar c : text) {
    if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))) {
      return false;
    }
  }
  return true;
}

bool verifySha1Hex(const QString &password, const QString &storedText) {
  const QByteArray utf8 = password.toUtf8();
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int digestSize = 0;
  if (EVP_Digest(utf8.constData(), static_cast<size_t>(utf8.size()), digest, &digestSize,
                 EVP_sha1(), nullptr) != 1) {
    return false;
  }
  const QByteArray computed =
      QByteArray(reinterpret_cast<const char *>(digest), static_cast<int>(digestSize)).toHex();
  const QByteArray stored = storedText.toLatin1();
  // CRYPTO_memcmp reads the same number of bytes from both sides, so the sizes must be equal
  // first.
  return computed.size() == stored.size() &&
         CRYPTO_memcmp(computed.constData(), stored.constData(),
                       static_cast<size_t>(stored.size())) == 0;
}

struct SaltedParts {
  int iterationCount = 0;
  QByteArray salt;
  QByteArray key;
};

// "$pbkdf2-sha256$i=<n>$<salt>$<key>" splits into an empty part and four more.
bool parseSalted(const QString &storedText, SaltedParts *out) {
  // The parts are views into storedText, which must outlive them. The Base64 alphabet has no '$',
  // so salt and key cannot add parts.
  const QList<QStringView> parts = QStringView(storedText).split(u'$');
  if (parts.size() != 5 || !parts.at(0).isEmpty() || parts.at(1) != kAlgorithmId ||
      !parts.at(2).startsWith(u"i=")) {
    return false;
  }
  // On false, *out may be partly filled. The key must have exactly kKeySize bytes because
  // verifySalted compares that many; the salt may have any length above zero.
  return parseIterationCount(parts.at(2).mid(2), &out->iterationCount) &&
         fromBase64(parts.at(3), &out->salt) && fromBase64(parts.at(4), &out->key) &&
         out->key.size() == kKeySize;
}

bool verifySalted(const QString &password, const QString &storedText) {
  SaltedParts parts;
  if (!parseSalted(storedText, &parts)) {
    return false;
  }
  const int iterationCount = parts.iterationCount;
  const QByteArray &salt = parts.salt;
  const QByteArray &storedKey = parts.key;
  QByteArray key;
  // The count comes from the stored text, so texts made with different counts verify side by side.
  if (!deriveKey(password.toUtf8(), salt, iterationCount, &key)) {
    return false;
  }
  return CRYPTO_memcmp(key.constData(), storedKey.constData(), kKeySize) == 0;
}

bool drawRandomBytes(QByteArray *bytes, int size) {
  QByteArray drawn(size, Qt::Uninitialized);
  if (RAND_bytes(reinterpret_cast<unsigned char *>(drawn.data()), size) != 1) {
    qCritical() << "RAND_bytes failed";
    return false;
  }
  *bytes = drawn;
  return true;
}

QString textOf(int iterationCount, const QByteArray &salt, const QByteArray &key) {
  // One arg call with all four values replaces the markers in a single pass, so inserted text is
  // never searched for markers again.
  return QStringLiteral("$%1$i=%2$%3$%4")
      .arg(kAlgorithmId, QString::number(iterationCount), QString::fromLatin1(toBase64(salt)),
           QString::fromLatin1(toBase64(key)));
}

}  // namespace

// iterationCount must lie between 1 and kMaxIterationCount, or the parser will refuse the
// resulting text.
QString saltedText(const QString &password, int iterationCount) {
  QByteArray salt;
  if (!drawRandomBytes(&salt, kSaltSize)) {
    return QString();
  }
  QByteArray key;
  if (!deriveKey(password.toUtf8(), salt, iterationCount, &key)) {
    qCritical() << "PKCS5_PBKDF2_HMAC failed";
    return QString();
  }
  return textOf(iterationCount, salt, key);
}

// 0 is free to mean "not salted" because the parser never accepts a zero count.
int saltedIterationCount(const QString &storedText) {
  SaltedParts parts;
  return parseSalted(storedText, &parts) ? parts.iterationCount : 0;
}

// Leaves derivationCount unchanged, yet verify against the result still runs a derivation with the
// full iterationCount.
QString randomText(int iterationCount) {
  QByteArray salt;
  QByteArray key;
  if (!drawRandomBytes(&salt, kSaltSize) || !drawRandomBytes(&key, kKeySize)) {
    return QString();
  }
  return textOf(iterationCount, salt, key);
}

quint64 derivationCount() { return g_derivationCount.load(std::memory_order_relaxed); }

bool verify(const QString &password, const QString &storedText) {
  // The forms cannot be confused: a salted text starts with '$', which is no hex digit.
  if (isSha1Hex(storedText)) {
    return verifySha1Hex(password, storedText);
  }
  return verifySalted(password, storedText);
}

}  // namespace password_hash

#include <gmock/gmock.h>

#include <QTemporaryDir>

#include "LogCapture.h"
#include "impl/ECDSA.h"
#include "impl/JsonWebToken.h"
#include "impl/PrivateKey.h"
#include "impl/RSA.h"
#include "support/TestKeys.h"

namespace {

using push_test::testKeys;
using push_token_provider_impl::ECDSA;
using push_token_provider_impl::PrivateKey;
using push_token_provider_impl::RSA;
using test_support::LogCapture;

PrivateKey keyOf(const QByteArray &pem) {
  PrivateKey key;
  EXPECT_TRUE(key.loadFromString(QString::fromLatin1(pem)));
  return key;
}

// One DER INTEGER from big-endian bytes: no leading zeros, one added when the top bit is set.
QByteArray derInteger(QByteArray bytes) {
  while (bytes.size() > 1 && bytes.at(0) == '\0') {
    bytes.remove(0, 1);
  }
  if (static_cast<quint8>(bytes.at(0)) & 0x80) {
    bytes.prepend('\0');
  }
  return QByteArray("\x02") + char(bytes.size()) + bytes;
}

QByteArray derFromRaw(const QByteArray &raw) {
  const QByteArray body = derInteger(raw.left(raw.size() / 2)) + derInteger(raw.mid(raw.size() / 2));
  return QByteArray("\x30") + char(body.size()) + body;
}

// What `openssl dgst` says of a signature over data with a public key.
QByteArray opensslVerify(const char *digest, const QByteArray &publicKey, const QByteArray &data,
                         const QByteArray &signature) {
  QTemporaryDir directory;
  const QString key = directory.filePath("key.pem");
  const QString input = directory.filePath("data");
  const QString sig = directory.filePath("sig");
  EXPECT_TRUE(push_test::writeFile(key, publicKey) && push_test::writeFile(input, data) &&
              push_test::writeFile(sig, signature));
  return push_test::openssl({QStringLiteral("dgst"), QLatin1StringView(digest),
                             QStringLiteral("-verify"), key, QStringLiteral("-signature"), sig,
                             input});
}

TEST(PrivateKeyTest, LoadsPemKeysAndKnowsTheirPrimeSize) {
  const struct {
    const char *label;
    QByteArray pem;
    int primeSize;
  } rows[] = {
      {"RSA, PKCS #8", testKeys().rsaPkcs8, 0},
      {"RSA, traditional", testKeys().rsaTraditional, 0},
      {"P-256", testKeys().p256, 32},
      {"P-384", testKeys().p384, 48},
      {"P-521", testKeys().p521, 66},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.label);
    ASSERT_FALSE(row.pem.isEmpty());
    LogCapture log;
    PrivateKey key;
    EXPECT_TRUE(key.loadFromString(QString::fromLatin1(row.pem)));
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(key.primeSize(), row.primeSize);
    const QStringList warnings = log.texts(QtWarningMsg);
    EXPECT_EQ(warnings.size(), row.primeSize == 0 ? 1 : 0);
    if (row.primeSize == 0 && !warnings.isEmpty()) {
      EXPECT_TRUE(warnings.first().startsWith("Key is not an Elliptic Curve key.\n  "));
    }
  }
  EXPECT_TRUE(testKeys().rsaTraditional.startsWith("-----BEGIN RSA PRIVATE KEY-----"));
}

TEST(PrivateKeyTest, FailedLoadKeepsTheKeyHeldBefore) {
  PrivateKey key = keyOf(testKeys().p256);
  const PrivateKey copy = key;
  for (const char *text : {"", "no PEM block here", "-----BEGIN PRIVATE KEY-----\nAAAA\n"}) {
    SCOPED_TRACE(text);
    LogCapture log;
    EXPECT_FALSE(key.loadFromString(QString::fromLatin1(text)));
    const QStringList criticals = log.texts(QtCriticalMsg);
    ASSERT_EQ(criticals.size(), 1);
    EXPECT_TRUE(criticals.first().startsWith("PEM_read_bio_PrivateKey failed.\n  "));
    EXPECT_EQ(key.key(), copy.key());
    EXPECT_EQ(key.primeSize(), 32);
  }
  LogCapture log;
  EXPECT_EQ(PrivateKey().primeSize(), 0);
  EXPECT_EQ(log.texts(QtWarningMsg).size(), 1);
}

TEST(SigningAlgorithmTest, RsaSignaturesAreDeterministicAndVerify) {
  const QByteArray data = "header.claims";
  for (const auto &[index, digest] : {std::pair{0, "-sha256"}, {1, "-sha384"}, {2, "-sha512"}}) {
    SCOPED_TRACE(digest);
    RSA rsa(index);
    rsa.setPrivateKey(keyOf(testKeys().rsaPkcs8));
    const QByteArray signature = rsa.sign(data);
    EXPECT_EQ(signature.size(), 256);
    EXPECT_EQ(rsa.sign(data), signature);
    EXPECT_EQ(opensslVerify(digest, testKeys().rsaPublic, data, signature), "Verified OK\n");
  }
  RSA traditional(0);
  traditional.setPrivateKey(keyOf(testKeys().rsaTraditional));
  RSA pkcs8(0);
  pkcs8.setPrivateKey(keyOf(testKeys().rsaPkcs8));
  EXPECT_EQ(traditional.sign(data), pkcs8.sign(data));
}

TEST(SigningAlgorithmTest, Es256SignaturesAre64BytesAndVerifyAsDer) {
  ECDSA ecdsa(0);
  ecdsa.setPrivateKey(keyOf(testKeys().p256));
  const QByteArray data = "header.claims";
  for (int i = 0; i < 8; ++i) {
    const QByteArray signature = ecdsa.sign(data);
    ASSERT_EQ(signature.size(), 64);
    EXPECT_EQ(opensslVerify("-sha256", testKeys().p256Public, data, derFromRaw(signature)),
              "Verified OK\n");
  }
}

TEST(SigningAlgorithmTest, UnpackPlacesShortPartsAtTheEndOfTheirHalf) {
  ECDSA ecdsa(0);
  ecdsa.setPrivateKey(keyOf(testKeys().p256));
  const QByteArray full(32, '\x11');
  const QByteArray shortPart = QByteArray::fromHex("0102");
  const struct {
    const char *label;
    QByteArray der;
    QByteArray raw;
  } rows[] = {
      {"short r", QByteArray::fromHex("3026") + derInteger(shortPart) + derInteger(full),
       QByteArray(30, '\0') + shortPart + full},
      {"short s", QByteArray::fromHex("3026") + derInteger(full) + derInteger(shortPart),
       full + QByteArray(30, '\0') + shortPart},
      {"r with a sign byte", QByteArray::fromHex("3027") + derInteger(QByteArray(32, '\xf0')) +
                                 derInteger(shortPart),
       QByteArray(32, '\xf0') + QByteArray(30, '\0') + shortPart},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.label);
    EXPECT_EQ(ecdsa.unpack(row.der).toHex(), row.raw.toHex());
  }
}

TEST(SigningAlgorithmTest, FailuresGiveEmptyBytesAndAWarning) {
  const QByteArray tooLong =
      QByteArray::fromHex("3045") + derInteger(QByteArray(33, '\x11')) + derInteger(QByteArray(32, '\x22'));
  const struct {
    const char *label;
    QByteArray keyPem;
    bool isUnpack;
    QByteArray input;
    QStringList warningStarts;
  } rows[] = {
      {"no key", {}, false, "data", {"Can't init sign context.\n  "}},
      {"not DER", testKeys().p256, true, "garbage", {"Can't unpack DER-encoded signature.\n  "}},
      {"r longer than the prime", testKeys().p256, true, tooLong,
       {"Signature param sizes are inconsistent with the field prime size (p: 32, r: 33, s: 32).\n  "}},
      {"key that is not elliptic", testKeys().rsaPkcs8, true, QByteArray::fromHex("3006020101020102"),
       {"Key is not an Elliptic Curve key.\n  ",
        "Signature param sizes are inconsistent with the field prime size (p: 0, r: 1, s: 1).\n  "}},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.label);
    ECDSA ecdsa(0);
    if (!row.keyPem.isEmpty()) {
      ecdsa.setPrivateKey(keyOf(row.keyPem));
    }
    LogCapture log;
    EXPECT_TRUE((row.isUnpack ? ecdsa.unpack(row.input) : ecdsa.sign(row.input)).isEmpty());
    const QStringList warnings = log.texts(QtWarningMsg);
    ASSERT_EQ(warnings.size(), row.warningStarts.size()) << warnings.join('|').toStdString();
    for (qsizetype i = 0; i < warnings.size(); ++i) {
      EXPECT_TRUE(warnings.at(i).startsWith(row.warningStarts.at(i))) << warnings.at(i).toStdString();
    }
  }
}

TEST(JsonWebTokenTest, AlgorithmsPickTheirSigningObjects) {
  const PrivateKey key = keyOf(testKeys().p256);
  const struct {
    int value;
    const char *name;
    bool isEcdsa;
    bool isRsa;
  } rows[] = {{0, "none", false, false},  {1, "ES256", true, false}, {2, "ES384", true, false},
              {3, "ES512", true, false},  {4, "RS256", false, true}, {5, "RS384", false, true},
              {6, "RS512", false, true},  {7, "none", false, false}, {-1, "none", false, false}};
  for (const auto &row : rows) {
    SCOPED_TRACE(row.value);
    const auto algorithm = static_cast<JsonWebToken::Algorithm>(row.value);
    EXPECT_EQ(JsonWebToken::algorithmName(algorithm), row.name);
    const auto signer = JsonWebToken::createSigningAlgorithm(algorithm, key);
    EXPECT_EQ(dynamic_cast<ECDSA *>(signer.get()) != nullptr, row.isEcdsa);
    EXPECT_EQ(dynamic_cast<RSA *>(signer.get()) != nullptr, row.isRsa);
    if (signer) {
      EXPECT_EQ(signer->privateKey().key(), key.key());
    }
  }
}

TEST(JsonWebTokenTest, SignsTheCompactSerialisation) {
  JsonWebToken token;
  token.setIssuer(QStringLiteral("a/b?"));
  token.setIssuedAt(1800000000);
  // {"typ":"JWT"} and {"iat":1800000000,"iss":"a/b?"} in Base64url without padding.
  const QString unsigned_ = QStringLiteral("eyJ0eXAiOiJKV1QifQ.eyJpYXQiOjE4MDAwMDAwMDAsImlzcyI6ImEvYj8ifQ");
  EXPECT_EQ(token.sign(PrivateKey()), unsigned_ + QLatin1Char('.'));

  token.setAlgorithm(JsonWebToken::Algorithm::ES256);
  EXPECT_EQ(token.header().value("alg").toString(), "ES256");
  const QStringList parts = token.sign(keyOf(testKeys().p256)).split(QLatin1Char('.'));
  ASSERT_EQ(parts.size(), 3);
  EXPECT_EQ(QByteArray::fromBase64(parts.at(0).toLatin1(), QByteArray::Base64UrlEncoding),
            R"({"alg":"ES256","typ":"JWT"})");
  EXPECT_EQ(QByteArray::fromBase64(parts.at(2).toLatin1(), QByteArray::Base64UrlEncoding).size(), 64);
  EXPECT_FALSE(parts.at(2).contains(QLatin1Char('=')));

  LogCapture log;
  EXPECT_EQ(token.sign(PrivateKey()), QString());
}

}  // namespace

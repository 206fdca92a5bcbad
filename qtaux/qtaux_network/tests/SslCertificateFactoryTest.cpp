/*
 * Checks how a certificate and its key are built from PEM texts, from files and by self-signing,
 * judged by the returned value, the caller's error list and the log. The PEM and file tests share
 * the same fixtures and recognise the loaded certificate by its fingerprint; the file test first
 * copies them into a temporary directory, where missing and unreadable paths can stand beside good
 * ones. The self-signed test takes the certificate shared by the test program and sends it back
 * through the PEM loader. A null result means failure, and the last test pins down what null means
 * for the value type.
 */
#include <gmock/gmock.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSslCertificate>
#include <QSslCertificateExtension>
#include <QTemporaryDir>

#include "LogCapture.h"
#include "NetworkTestSupport.h"
#include "SslCertificateFactory.h"

using namespace qtaux_network_test;
using testing::Contains;
using testing::HasSubstr;

namespace {

// SHA-256 of the first certificate of fixtures/chain.pem (openssl x509 -fingerprint -sha256).
const QByteArray kLeafFingerprint = QByteArray::fromHex(
    "A7F12A60179AABCBB43D452DB34BCCB516EC231BC1E2B31D7BEC7B1CA15FE815");
// Opens leaf-encrypted.key; of the rows using that key, only the one expected to load passes it.
const QByteArray kPassPhrase = QByteArrayLiteral("fixture-pass-phrase");

// Looks for a part of a text because OpenSSL's error lines carry codes and library names around
// the reason. An empty list gives false, so a failure that reports nothing does not pass.
bool anyContains(const QList<QString> &texts, const QString &part) {
  for (const QString &text : texts) {
    if (text.contains(part)) {
      return true;
    }
  }
  return false;
}

TEST(SslCertificateFactoryTest, PemTextsGiveTheFirstCertificateWithItsKeyOrOpenSslsReasons) {
  const struct {
    const char *name;
    QByteArray certificate;
    QByteArray key;
    QByteArray passPhrase;
    bool loads;
    // Compared only in rows that must fail; the loading rows leave it empty.
    QString errorPart;
  } rows[] = {
      {"chain and plain key", fixture("chain.pem"), fixture("leaf.key"), {}, true, {}},
      {"plain key ignores a pass phrase", fixture("chain.pem"), fixture("leaf.key"), "unused",
       true, {}},
      {"encrypted key, right pass phrase", fixture("chain.pem"), fixture("leaf-encrypted.key"),
       kPassPhrase, true, {}},
      {"encrypted key, empty pass phrase", fixture("chain.pem"), fixture("leaf-encrypted.key"),
       {}, false, "bad decrypt"},
      {"encrypted key, wrong pass phrase", fixture("chain.pem"), fixture("leaf-encrypted.key"),
       "wrong", false, "bad decrypt"},
      {"key of another certificate", fixture("chain.pem"), fixture("other.key"), {}, false,
       "Private key does not match the certificate"},
      {"no certificate", "not a certificate", fixture("leaf.key"), {}, false, "no start line"},
      {"no key", fixture("chain.pem"), "not a key", {}, false, "PEM"},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    // The stale entry shows that the list is replaced, not appended to: success must leave it
    // empty, and failure must leave only new texts.
    QList<QString> errors{QStringLiteral("left over from before")};
    test_support::LogCapture capture;
    const SslCertificate result =
        SslCertificateFactory::createFromPem(row.certificate, row.key, row.passPhrase, &errors);
    // Loading from texts reports through the list alone, so even the failing rows must log
    // nothing, whereas loading from files also logs its errors.
    EXPECT_TRUE(capture.isEmpty());
    EXPECT_EQ(result.isNull(), !row.loads);
    if (row.loads) {
      EXPECT_TRUE(errors.isEmpty());
      EXPECT_EQ(result.certificate().digest(QCryptographicHash::Sha256), kLeafFingerprint);
      EXPECT_FALSE(result.privateKey().isNull());
      EXPECT_EQ(result.privateKey().algorithm(), QSsl::Ec);
      // The key is kept without its pass phrase.
      EXPECT_EQ(QSslKey(result.privateKey().toPem(), QSsl::Ec), result.privateKey());
    } else {
      // A failure gives back neither half. In the row with another certificate's key the
      // certificate parses by itself, yet it must not come back.
      EXPECT_TRUE(result.certificate().isNull());
      EXPECT_TRUE(result.privateKey().isNull());
      EXPECT_FALSE(errors.contains(QStringLiteral("left over from before")));
      EXPECT_TRUE(anyContains(errors, row.errorPart)) << errors.join('\n').toStdString();
    }
  }
}

TEST(SslCertificateFactoryTest, TheMismatchTextFollowsOpenSslsOwnLine) {
  QList<QString> errors;
  SslCertificateFactory::createFromPem(fixture("chain.pem"), fixture("other.key"), {}, &errors);
  // With two entries or more, first and last are different texts, so the checks below prove an
  // order: OpenSSL's reason, then the plain sentence. Stopping here also keeps first() and last()
  // off an empty list.
  ASSERT_GE(errors.size(), 2);
  EXPECT_THAT(errors.first().toStdString(), HasSubstr("key values mismatch"));
  EXPECT_EQ(errors.last(), QStringLiteral("Private key does not match the certificate"));
}

TEST(SslCertificateFactoryTest, FilesAreCheckedInOrderAndLogged) {
  QTemporaryDir directory;
  const QString certificate = directory.filePath(QStringLiteral("chain.pem"));
  const QString key = directory.filePath(QStringLiteral("leaf.key"));
  const QString missing = directory.filePath(QStringLiteral("missing.pem"));
  ASSERT_TRUE(writeFile(certificate, fixture("chain.pem")));
  ASSERT_TRUE(writeFile(key, fixture("leaf.key")));
  // A directory exists but cannot be read as a file.
  ASSERT_TRUE(QDir(directory.path()).mkdir(QStringLiteral("folder.pem")));
  const QString folder = directory.filePath(QStringLiteral("folder.pem"));

  // In the first row both paths are missing but only the certificate is reported, so it is checked
  // first and the check ends there. The folder rows get past the existence check and fail at the
  // read.
  const struct {
    const char *name;
    QString certificate;
    QString key;
    QString text;
  } rows[] = {
      {"no certificate", missing, missing, "SSL Certificate is not found by path: " + missing},
      {"no key", certificate, missing, "SSL Private Key is not found by path: " + missing},
      {"certificate unreadable", folder, key, "SSL Certificate file read error, path: " + folder},
      {"key unreadable", certificate, folder, "SSL Private Key file read error, path: " + folder},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    QList<QString> errors;
    test_support::LogCapture capture;
    EXPECT_TRUE(SslCertificateFactory::createFromFile(row.certificate, row.key, {}, &errors)
                    .isNull());
    // Equality with a one-element list also rules out a second error after the first.
    EXPECT_EQ(errors, QList<QString>{row.text});
    EXPECT_TRUE(capture.contains(QtCriticalMsg, row.text));
  }

  // The good pair loads from the same directory, so the rows above failed because of their paths
  // and not because of the copies.
  QList<QString> errors;
  const SslCertificate loaded =
      SslCertificateFactory::createFromFile(certificate, key, {}, &errors);
  EXPECT_TRUE(errors.isEmpty());
  EXPECT_EQ(loaded.certificate().digest(QCryptographicHash::Sha256), kLeafFingerprint);
}

TEST(SslCertificateFactoryTest, SelfSignedIsAVersionOneRsa4096CertificateForThreeYears) {
  const SslCertificate &created = sharedSelfSignedCertificate();
  ASSERT_FALSE(created.isNull());
  const QSslCertificate &certificate = created.certificate();
  EXPECT_EQ(certificate.version(), QByteArray("1"));
  EXPECT_EQ(certificate.serialNumber(), QByteArray("01"));
  EXPECT_TRUE(certificate.subjectInfoAttributes().isEmpty());
  EXPECT_TRUE(certificate.issuerInfoAttributes().isEmpty());
  // Three years of 365 days: 3 * 365 * 86400 = 94608000 seconds, with no leap day added.
  EXPECT_EQ(certificate.effectiveDate().secsTo(certificate.expiryDate()), 94608000);
  // The hour of tolerance, either way, covers a shared certificate made earlier in the run and
  // slow key generation.
  EXPECT_LE(qAbs(certificate.effectiveDate().secsTo(QDateTime::currentDateTimeUtc())), 3600);
  EXPECT_TRUE(certificate.extensions().isEmpty());
  // QSslCertificate has no accessor for the signature algorithm, so it is looked up in the text
  // dump.
  EXPECT_THAT(certificate.toText().toStdString(), HasSubstr("sha384WithRSAEncryption"));
  EXPECT_EQ(certificate.publicKey().algorithm(), QSsl::Rsa);
  EXPECT_EQ(certificate.publicKey().length(), 4096);
  EXPECT_EQ(created.privateKey().algorithm(), QSsl::Rsa);
  EXPECT_EQ(created.privateKey().length(), 4096);
  // The key belongs to the certificate: the pair loads back through the checking path.
  EXPECT_FALSE(SslCertificateFactory::createFromPem(certificate.toPem(),
                                                    created.privateKey().toPem(), {})
                   .isNull());
}

TEST(SslCertificateTest, NullValueHoldsNullParts) {
  const SslCertificate null;
  EXPECT_TRUE(null.isNull());
  EXPECT_TRUE(null.certificate().isNull());
  EXPECT_TRUE(null.privateKey().isNull());
  EXPECT_EQ(null, SslCertificate());
  // Null is a state of its own, not the sum of the parts: a value built from two null parts is not
  // null and differs from the default one.
  const SslCertificate unchecked{QSslCertificate(), QSslKey()};
  EXPECT_FALSE(unchecked.isNull());
  EXPECT_NE(unchecked, null);
}

}  // namespace

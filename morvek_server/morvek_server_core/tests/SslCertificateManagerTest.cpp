/*
 * Tests where the server's TLS certificate comes from: the files named in SslArgs or, without
 * usable ones, a self-signed certificate kept in the database and made when no valid one is
 * stored. The fixture opens a real engine over a temporary database; a test prepares stored
 * options and files, builds a manager, and checks its certificate, its log lines and the number of
 * change signals. A manager is given a plain pointer to the engine, so it must be gone before
 * openEngine() replaces that engine.
 */
#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "CreateStorageCache.h"
#include "EngineImpl.h"
#include "LogCapture.h"
#include "SelfSignedSslCertificateOptions.h"
#include "ServerPropertyEngine.h"
#include "SslCertificateFactory.h"
#include "SslCertificateManager.h"
#include "StorageCache.h"
#include "StorageImpl.h"

using testing::HasSubstr;

namespace {

// SHA-256 of the first certificate of fixtures/chain.pem (openssl x509 -fingerprint -sha256).
const QByteArray kLeafFingerprint = QByteArray::fromHex(
    "A7F12A60179AABCBB43D452DB34BCCB516EC231BC1E2B31D7BEC7B1CA15FE815");

// RSA-4096 generation is slow under the sanitizers: one per test program.
const SslCertificate &sharedSelfSignedCertificate() {
  // Made on first use and then shared, so tests that do not ask for it do not pay for it.
  static const SslCertificate certificate = SslCertificateFactory::createSelfSigned();
  return certificate;
}

QByteArray fingerprintOf(const SslCertificate &certificate) {
  return certificate.certificate().digest(QCryptographicHash::Sha256);
}

// Keeps handling events while it waits, because the timers and signals waited for need this
// thread's event loop. After 30 seconds it gives up and returns false, so callers must check the
// result.
bool waitUntil(const std::function<bool()> &condition) {
  QDeadlineTimer deadline(30000);
  while (!condition()) {
    if (deadline.hasExpired()) {
      return false;
    }
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
  }
  return true;
}

// The engine over a database file in a temporary directory, as the server builds it, and the
// certificate and key files a command line would name.
class SslCertificateManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_directory.isValid());
    openEngine();
  }
  void TearDown() override { m_engine.reset(); }

  // Closes the database and opens it again, as a restart of the server does.
  void openEngine() {
    // Lets go of the database file first. The assignment below alone would build the new engine
    // while the old one still had the file open.
    m_engine.reset();
    auto *storage = new storage_impl::StorageImpl(m_directory.filePath(QStringLiteral("db.db")));
    m_engine =
        std::make_unique<engine_impl::EngineImpl>(storage_cache_impl::createStorageCache(storage,
                                                                                         nullptr));
  }

  ServerPropertyEngine *properties() { return m_engine->serverPropertyEngine(); }

  // With a valid certificate stored, a manager has no need to make one. That saves the slow key
  // generation and gives the tests a known certificate to expect as the fallback.
  void storeSharedSelfSignedCertificate() {
    const SslCertificate &shared = sharedSelfSignedCertificate();
    ASSERT_FALSE(shared.isNull());
    properties()->setSelfSignedSslCertificateOptions(SelfSignedSslCertificateOptions(
        shared.certificate().toPem(), shared.privateKey().toPem()));
  }

  // Copies an embedded resource to a real file, since the tests need paths they can delete and
  // write again. The same name gives the same path, so a second call brings back a removed file.
  // The content is complete on disk once the QFile closes on return.
  QString writeFixture(const QString &name) {
    QFile source(QStringLiteral(":/fixtures/") + name);
    EXPECT_TRUE(source.open(QIODevice::ReadOnly));
    const QString path = m_directory.filePath(name);
    QFile target(path);
    EXPECT_TRUE(target.open(QIODevice::WriteOnly | QIODevice::Truncate));
    target.write(source.readAll());
    return path;
  }

  std::unique_ptr<SslCertificateManager> createManager(const SslArgs &args) {
    auto manager = std::make_unique<SslCertificateManager>(args, m_engine.get(), nullptr);
    // Connected after construction, so the first load is not counted, only later changes.
    QObject::connect(manager.get(), &SslCertificateManager::changed, [this] { ++m_changes; });
    return manager;
  }

  // Declared before the engine and so destroyed after it: the database is closed by the time the
  // directory is removed.
  QTemporaryDir m_directory;
  std::unique_ptr<engine_impl::EngineImpl> m_engine;
  int m_changes = 0;
};

TEST_F(SslCertificateManagerTest, TwoStartsOverOneDatabasePresentTheSameCertificate) {
  QByteArray firstFingerprint;
  QSslKey firstKey;
  {
    // With no files named and nothing stored, the manager has to make a certificate. The inner
    // block ends this manager before the engine is reopened.
    test_support::LogCapture capture;
    const auto manager = createManager(SslArgs());
    const SslCertificate certificate = manager->sslCertificate();
    ASSERT_FALSE(certificate.isNull());
    firstFingerprint = fingerprintOf(certificate);
    firstKey = certificate.privateKey();
    EXPECT_EQ(capture.texts(QtDebugMsg).filter(QStringLiteral("self-signed")),
              (QStringList{"Creating a new self-signed SSL certificate...",
                           "A new self-signed SSL certificate created successfully."}));
    EXPECT_EQ(capture.texts(QtInfoMsg),
              QStringList{"Making the server's TLS certificate (RSA-4096); this takes a few "
                          "seconds on a first start"});
    // What was stored must be the certificate being presented, and the key must be stored
    // unencrypted, or the next start could not read it back without a pass phrase.
    const SelfSignedSslCertificateOptions stored = properties()->selfSignedSslCertificateOptions();
    EXPECT_EQ(stored.caCertificateInPem(), certificate.certificate().toPem());
    EXPECT_TRUE(stored.privateKeyInPem().contains("PRIVATE KEY-----"));
    EXPECT_FALSE(stored.privateKeyInPem().contains("ENCRYPTED"));
  }
  openEngine();
  test_support::LogCapture capture;
  const auto manager = createManager(SslArgs());
  EXPECT_EQ(fingerprintOf(manager->sslCertificate()), firstFingerprint);
  // The fingerprint covers only the certificate, so the key is compared separately.
  EXPECT_EQ(manager->sslCertificate().privateKey(), firstKey);
  EXPECT_TRUE(capture.contains(QtDebugMsg, "Reading the saved self-signed SSL certificate from "
                                           "local storage..."));
  // The full list is compared, so the line about making a certificate would fail the test if the
  // second start generated one.
  EXPECT_EQ(capture.texts(QtInfoMsg),
            QStringList{"The saved self-signed SSL certificate successfully read from local "
                        "storage."});
  EXPECT_TRUE(capture.texts(QtCriticalMsg).isEmpty());
}

TEST_F(SslCertificateManagerTest, AStoredCertificateThatDoesNotParseIsReplaced) {
  // Options are present but their text is not PEM, which is a different case from having nothing
  // stored.
  properties()->setSelfSignedSslCertificateOptions(
      SelfSignedSslCertificateOptions("not a certificate", "not a key"));
  test_support::LogCapture capture;
  const auto manager = createManager(SslArgs());
  ASSERT_FALSE(manager->sslCertificate().isNull());
  EXPECT_EQ(capture.texts(QtCriticalMsg),
            QStringList{"Invalid self-signed SSL certificate from local storage. Creating new "
                        "one."});
  // The replacement must overwrite the bad text, or the next start would reject it and make yet
  // another certificate.
  EXPECT_EQ(properties()->selfSignedSslCertificateOptions().caCertificateInPem(),
            manager->sslCertificate().certificate().toPem());
}

TEST_F(SslCertificateManagerTest, ConfiguredFilesAreWatchedAndTheSelfSignedOneStandsIn) {
  storeSharedSelfSignedCertificate();
  const QString certificatePath = writeFixture(QStringLiteral("chain.pem"));
  const QString keyPath = writeFixture(QStringLiteral("leaf.key"));
  // Lives outside the log captures, as one manager has to see all the file changes that follow.
  std::unique_ptr<SslCertificateManager> manager;
  {
    test_support::LogCapture capture;
    manager = createManager(SslArgs(certificatePath, keyPath, QString()));
    EXPECT_EQ(capture.texts(QtInfoMsg),
              QStringList{"SSL certificate loaded successfully from file: \"" + certificatePath +
                          "\""});
  }
  EXPECT_EQ(fingerprintOf(manager->sslCertificate()), kLeafFingerprint);
  // Polls every 100 ms, so that each change below is noticed well within the limit of waitUntil().
  manager->setFilePollingIntervalMillis(100);

  {
    test_support::LogCapture capture;
    ASSERT_TRUE(QFile::remove(keyPath));
    // The counter goes to 1 when the key vanishes, 2 when it returns and 3 when the certificate
    // file is touched.
    ASSERT_TRUE(waitUntil([&] { return m_changes == 1; }));
    EXPECT_EQ(manager->sslCertificate(), sharedSelfSignedCertificate());
    const QString missing = "SSL Private Key is not found by path: " + keyPath;
    // The exact list and its order matter: the cause first, then the file concerned, the collected
    // errors, and last the switch to the self-signed certificate.
    EXPECT_EQ(capture.texts(QtCriticalMsg),
              (QStringList{missing,
                           "Cannot create SSL certificate from file: \"" + certificatePath + "\"",
                           "Errors: \"" + missing + "\"",
                           "Cannot create SSL Certificate from file; using self signed SSL "
                           "Certificate instead."}));
  }

  // The manager must go back to the configured files by itself, without being built again.
  writeFixture(QStringLiteral("leaf.key"));
  ASSERT_TRUE(waitUntil([&] { return m_changes == 2; }));
  EXPECT_EQ(fingerprintOf(manager->sslCertificate()), kLeafFingerprint);

  // Touching a file without changing it still counts as a change.
  QFile certificateFile(certificatePath);
  // Qt sets file times only on an open file.
  ASSERT_TRUE(certificateFile.open(QIODevice::ReadWrite));
  // A minute ahead is sure to differ from the time already seen, even where the file system stores
  // times coarsely.
  ASSERT_TRUE(certificateFile.setFileTime(QDateTime::currentDateTimeUtc().addSecs(60),
                                          QFileDevice::FileModificationTime));
  certificateFile.close();
  ASSERT_TRUE(waitUntil([&] { return m_changes == 3; }));
  EXPECT_EQ(fingerprintOf(manager->sslCertificate()), kLeafFingerprint);
}

TEST_F(SslCertificateManagerTest, RefusedFilesLeaveTheirReasonsInTheLog) {
  storeSharedSelfSignedCertificate();
  const QString certificatePath = writeFixture(QStringLiteral("chain.pem"));
  const QString encryptedKeyPath = writeFixture(QStringLiteral("leaf-encrypted.key"));
  const QString otherKeyPath = writeFixture(QStringLiteral("other.key"));
  // For a refused row, the reason is a piece of text that must turn up in the critical log lines;
  // a row that loads has none.
  const struct {
    const char *name;
    SslArgs args;
    bool loads;
    QString reason;
  } rows[] = {
      {"right pass phrase", SslArgs(certificatePath, encryptedKeyPath, "fixture-pass-phrase"),
       true, {}},
      {"wrong pass phrase", SslArgs(certificatePath, encryptedKeyPath, "Wr0ngPassPhrase"), false,
       "bad decrypt"},
      {"key of another certificate", SslArgs(certificatePath, otherKeyPath, QString()), false,
       "Private key does not match the certificate"},
      {"no certificate path", SslArgs(QString(), otherKeyPath, QString()), false,
       "m_sslArgs.sslCertificatePath().isEmpty()"},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh capture and a fresh manager for each row keep one row's messages out of the next.
    test_support::LogCapture capture;
    const auto manager = createManager(row.args);
    const QStringList critical = capture.texts(QtCriticalMsg);
    if (row.loads) {
      EXPECT_EQ(fingerprintOf(manager->sslCertificate()), kLeafFingerprint);
      EXPECT_TRUE(critical.isEmpty());
      continue;
    }
    EXPECT_EQ(manager->sslCertificate(), sharedSelfSignedCertificate());
    ASSERT_FALSE(critical.isEmpty());
    // However the files were refused, the last line tells that the self-signed certificate is in
    // use.
    EXPECT_EQ(critical.last(), QStringLiteral("Cannot create SSL Certificate from file; using "
                                              "self signed SSL Certificate instead."));
    EXPECT_THAT(critical.join('\n').toStdString(), HasSubstr(row.reason.toStdString()));
    // Without a certificate path there is no file name to report, so the layout of three lines is
    // checked only for rows that have one: the file, the errors, then the fallback notice.
    if (!row.args.sslCertificatePath().isEmpty()) {
      ASSERT_EQ(critical.size(), 3);
      EXPECT_EQ(critical.at(0), "Cannot create SSL certificate from file: \"" +
                                    row.args.sslCertificatePath() + "\"");
      EXPECT_TRUE(critical.at(1).startsWith("Errors: \"")) << critical.at(1).toStdString();
      EXPECT_THAT(critical.at(1).toStdString(), HasSubstr(row.reason.toStdString()));
      // The pass phrase given never reaches the log.
      EXPECT_FALSE(critical.join('\n').contains(row.args.sslPrivateKeyPassword()) &&
                   !row.args.sslPrivateKeyPassword().isEmpty());
    }
  }
}

}  // namespace

/*
 * Tests how extra CA certificates are read from built-in resources, bundle files and a file named
 * by an environment variable, and how they are merged into Qt's default SSL configuration. That
 * configuration and the variable belong to the whole process, so tests that change them save the
 * old value first and put it back. Most merges are observed through one helper, which installs a
 * starting set, runs the load, copies the result and restores the configuration. A parse started
 * in the background is used up by the next load, so the order of starting, abandoning and loading
 * matters.
 */
#include <gmock/gmock.h>

#include <QFile>
#include <QSet>
#include <QSslConfiguration>
#include <QTemporaryDir>

#include "CaCertificateLoader.h"
#include "LogCapture.h"
#include "NetworkTestSupport.h"
#include "impl/Resources.h"

using namespace qtaux_network_test;
using qtaux_network_impl::Resources;

namespace {

// Reads both built-in chain files afresh on each call and joins their certificates in the order of
// the names, so first() is the first certificate of the first file.
QList<QSslCertificate> chainCertificates() {
  QList<QSslCertificate> certificates;
  for (const char *name : {Resources::morvekIoChainFileName, Resources::morvekCloudChainFileName}) {
    QByteArray bytes;
    Resources::instance()->load(QString::fromLatin1(name), &bytes);
    certificates.append(QSslCertificate::fromData(bytes, QSsl::Pem));
  }
  return certificates;
}

TEST(CaCertificateLoaderTest, BuiltInChainsHoldTwoCertificatesEach) {
  const QList<QSslCertificate> chains = chainCertificates();
  // The sum over both files.
  EXPECT_EQ(chains.size(), 4);
  const QList<QSslCertificate> all = CaCertificateLoader::createCaCertificatesFromAppResources();
  for (const QSslCertificate &certificate : chains) {
    EXPECT_TRUE(all.contains(certificate));
  }
  // The app resources must supply more than the two chains.
  EXPECT_GT(all.size(), chains.size());
}

// The configuration holds a certificate of its own and one that is also built in: the merge
// keeps both in front, drops the second copy and reports it.
TEST(CaCertificateLoaderTest, MergeKeepsTheFirstCopyOfEachCertificateAndItsOrder) {
  // The fixture's last certificate stands for one that only the configuration holds.
  const QSslCertificate own = QSslCertificate::fromData(fixture("chain.pem")).last();
  const QSslCertificate builtIn = chainCertificates().first();
  const QSslConfiguration original = QSslConfiguration::defaultConfiguration();
  QSslConfiguration configuration = original;
  configuration.setCaCertificates({own, builtIn});
  QSslConfiguration::setDefaultConfiguration(configuration);

  // Starts after the configuration is prepared, so that the debug lines examined below come from
  // the load.
  test_support::LogCapture capture;
  CaCertificateLoader::loadExtraCaCertificates();
  const QList<QSslCertificate> merged = QSslConfiguration::defaultConfiguration().caCertificates();
  // Put back before the first check: a failing ASSERT leaves the test at once and would otherwise
  // leave the merged set to later tests.
  QSslConfiguration::setDefaultConfiguration(original);

  ASSERT_GE(merged.size(), 2);
  EXPECT_EQ(merged.at(0), own);
  EXPECT_EQ(merged.at(1), builtIn);
  // A set holds equal certificates once, so equal sizes mean that the merged list has no
  // duplicates.
  EXPECT_EQ(QSet<QSslCertificate>(merged.begin(), merged.end()).size(), merged.size());
  for (const QSslCertificate &certificate : chainCertificates()) {
    EXPECT_TRUE(merged.contains(certificate));
  }
  const QStringList debug = capture.texts(QtDebugMsg);
  // The number before this text is left open, since it depends on what else is loaded; there must
  // be exactly one such line.
  EXPECT_EQ(debug.filter(QStringLiteral(" duplicated ca-certificates ignored.")).size(), 1);
  EXPECT_TRUE(debug.contains(QString::number(merged.size()) +
                             " ca-certificates are currently in the default SSL configuration."));
}

// Names a file for MORVEK_EXTRA_CA_FILE (or none, for an empty path) while it lives.
class ScopedExtraCaFile {
 public:
  explicit ScopedExtraCaFile(const QString &path)
      : m_saved(qgetenv(CaCertificateLoader::kExtraCaFileVariable)) {
    set(path);
  }
  ~ScopedExtraCaFile() {
    // qgetenv() gives a null array for a variable that was not set and an empty, non-null one for
    // a variable set to nothing, so each state comes back as it was.
    if (m_saved.isNull()) {
      qunsetenv(CaCertificateLoader::kExtraCaFileVariable);
    } else {
      qputenv(CaCertificateLoader::kExtraCaFileVariable, m_saved);
    }
  }
  // Changes the variable without saving it: call it while an instance lives, whose destructor then
  // restores the value from before the instance.
  static void set(const QString &path) {
    if (path.isEmpty()) {
      qunsetenv(CaCertificateLoader::kExtraCaFileVariable);
    } else {
      qputenv(CaCertificateLoader::kExtraCaFileVariable, path.toLocal8Bit());
    }
  }

 private:
  // Null if the variable was not set; read before the constructor's body changes it.
  QByteArray m_saved;
};

// What loadExtraCaCertificates() leaves in the default configuration when it starts from
// `caCertificates`; the configuration is put back afterwards.
QList<QSslCertificate> loadedFrom(const QList<QSslCertificate> &caCertificates) {
  // Saved on each call, so that calls in a row do not build on each other's merged sets.
  const QSslConfiguration original = QSslConfiguration::defaultConfiguration();
  QSslConfiguration configuration = original;
  configuration.setCaCertificates(caCertificates);
  QSslConfiguration::setDefaultConfiguration(configuration);
  // Uses up a background parse if one was started, otherwise parses here.
  CaCertificateLoader::loadExtraCaCertificates();
  const QList<QSslCertificate> loaded = QSslConfiguration::defaultConfiguration().caCertificates();
  QSslConfiguration::setDefaultConfiguration(original);
  return loaded;
}

// The parse reads the extra file named when it starts, and the merge takes the configuration
// as it is when the set is installed: the result is the one a load on the spot gives.
TEST(CaCertificateLoaderTest, ABackgroundParseGivesTheSetOfALoadOnTheSpot) {
  QTemporaryDir directory;
  const QString extraFile = directory.filePath(QStringLiteral("extra.pem"));
  ASSERT_TRUE(writeFile(extraFile, fixture("chain.pem")));
  const QList<QSslCertificate> extra = QSslCertificate::fromData(fixture("chain.pem"));
  ASSERT_EQ(extra.size(), 2);
  // Also in the extra file, so the merge meets this certificate twice and must keep the copy in
  // front.
  const QSslCertificate own = extra.last();
  const ScopedExtraCaFile scoped(extraFile);

  // Has to come before the background parse is started, because a load would take that parse's
  // result.
  const QList<QSslCertificate> onTheSpot = loadedFrom({own});
  CaCertificateLoader::startParsingInBackground();
  // Neither reaches the parse that has begun.
  ScopedExtraCaFile::set(QString());
  // The starting set is installed only now, after the parse began, and must still be the one
  // merged.
  const QList<QSslCertificate> fromBackground = loadedFrom({own});

  // List equality covers the order as well as the contents.
  EXPECT_EQ(fromBackground, onTheSpot);
  ASSERT_FALSE(fromBackground.isEmpty());
  EXPECT_EQ(fromBackground.first(), own);
  // The variable is already unset here, so this certificate can only come from the file named when
  // the parse began.
  EXPECT_TRUE(fromBackground.contains(extra.first()));
  for (const QSslCertificate &certificate : chainCertificates()) {
    EXPECT_TRUE(fromBackground.contains(certificate));
  }
  // Taken once: the next load parses again, now without the extra file.
  EXPECT_FALSE(loadedFrom({}).contains(extra.first()));
}

TEST(CaCertificateLoaderTest, AnAbandonedParseIsNeverInstalled) {
  QTemporaryDir directory;
  const QString extraFile = directory.filePath(QStringLiteral("extra.pem"));
  ASSERT_TRUE(writeFile(extraFile, fixture("chain.pem")));
  const QSslCertificate extra = QSslCertificate::fromData(fixture("chain.pem")).first();
  // Unsets the variable, so the parse abandoned below knows nothing of the extra file. The braces
  // matter: with parentheses the line would declare a function.
  const ScopedExtraCaFile scoped{QString()};
  const QList<QSslCertificate> before = QSslConfiguration::defaultConfiguration().caCertificates();

  CaCertificateLoader::startParsingInBackground();
  CaCertificateLoader::abandonBackgroundParse();
  // Nothing is left to abandon the second time; the call must simply do nothing.
  CaCertificateLoader::abandonBackgroundParse();
  // Neither starting nor abandoning a parse may touch the default configuration.
  EXPECT_EQ(QSslConfiguration::defaultConfiguration().caCertificates(), before);

  ScopedExtraCaFile::set(extraFile);
  // The extra certificate shows that this load parsed anew: the abandoned result was made without
  // it.
  EXPECT_TRUE(loadedFrom({}).contains(extra));
}

TEST(CaCertificateLoaderTest, BundleFilesAndResourcesThatCannotBeReadAddNothing) {
  QTemporaryDir directory;
  const QString chain = directory.filePath(QStringLiteral("chain.pem"));
  const QString empty = directory.filePath(QStringLiteral("empty.pem"));
  const QString missing = directory.filePath(QStringLiteral("missing.pem"));
  ASSERT_TRUE(writeFile(chain, fixture("chain.pem")));
  // Readable but without any PEM block, unlike the missing file, which is never created.
  ASSERT_TRUE(writeFile(empty, "no pem here"));
  {
    test_support::LogCapture capture;
    EXPECT_EQ(CaCertificateLoader::createCaCertificatesFromBundleFile(chain).size(), 2);
    EXPECT_TRUE(capture.contains(
        QtDebugMsg, "2 ca-certificates created from bundle bundle file: \"" + chain + "\""));
  }
  {
    test_support::LogCapture capture;
    EXPECT_TRUE(CaCertificateLoader::createCaCertificatesFromBundleFile(empty).isEmpty());
    // A file that yields no certificate is reported as critical, while one that cannot be read,
    // below, is only a warning.
    EXPECT_EQ(capture.texts(QtCriticalMsg),
              QStringList{"No ca-certificates created from bundle file: \"" + empty + "\""});
  }
  {
    test_support::LogCapture capture;
    EXPECT_TRUE(CaCertificateLoader::createCaCertificatesFromBundleFile(missing).isEmpty());
    EXPECT_EQ(capture.texts(QtWarningMsg), QStringList{"Cannot read file: \"" + missing + "\""});
  }
  EXPECT_TRUE(CaCertificateLoader::createCaCertificatesFromBundleFiles().isEmpty());
  {
    test_support::LogCapture capture;
    // Filled beforehand to show that a failed load clears the caller's array instead of leaving
    // old bytes in it.
    QByteArray out("stale");
    Resources::instance()->load(QStringLiteral("absent.pem"), &out);
    EXPECT_TRUE(out.isEmpty());
    EXPECT_TRUE(capture.contains(QtCriticalMsg,
                                 "Cannot read file: \":/qtaux_network_impl/absent.pem\" , SSL "
                                 "may not work properly."));
  }
}

// The test hook: the variable names a PEM file whose certificates join the trusted set; unset or
// empty, nothing is read.
TEST(CaCertificateLoaderTest, ExtraCaFileJoinsOnlyWhenNamed) {
  QTemporaryDir directory;
  const QString chain = directory.filePath(QStringLiteral("extra.pem"));
  ASSERT_TRUE(writeFile(chain, fixture("chain.pem")));
  // Saved by hand rather than with ScopedExtraCaFile, whose set() unsets the variable for an empty
  // path and so cannot produce the set-but-empty state tested here.
  const QByteArray saved = qgetenv(CaCertificateLoader::kExtraCaFileVariable);

  qunsetenv(CaCertificateLoader::kExtraCaFileVariable);
  EXPECT_TRUE(CaCertificateLoader::createCaCertificatesFromExtraFile().isEmpty());
  qputenv(CaCertificateLoader::kExtraCaFileVariable, QByteArray());
  EXPECT_TRUE(CaCertificateLoader::createCaCertificatesFromExtraFile().isEmpty());

  qputenv(CaCertificateLoader::kExtraCaFileVariable, chain.toLocal8Bit());
  const QList<QSslCertificate> extra = CaCertificateLoader::createCaCertificatesFromExtraFile();
  EXPECT_EQ(extra.size(), 2);
  const QSslConfiguration original = QSslConfiguration::defaultConfiguration();
  CaCertificateLoader::loadExtraCaCertificates();
  const QList<QSslCertificate> merged = QSslConfiguration::defaultConfiguration().caCertificates();
  QSslConfiguration::setDefaultConfiguration(original);
  for (const QSslCertificate &certificate : extra) {
    EXPECT_TRUE(merged.contains(certificate));
  }

  // Reached even when a check above fails, since only EXPECT macros, which do not leave the test,
  // stand between the first change of the variable and this point.
  if (saved.isNull()) {
    qunsetenv(CaCertificateLoader::kExtraCaFileVariable);
  } else {
    qputenv(CaCertificateLoader::kExtraCaFileVariable, saved);
  }
}

}  // namespace

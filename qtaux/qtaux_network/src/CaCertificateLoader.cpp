#include "CaCertificateLoader.h"

#include <QDebug>
#include <QFileInfo>
#include <QSet>
#include <QSslConfiguration>
#include <QStringList>
#include <QtGlobal>
#include <future>
#include <openssl/crypto.h>
#include <optional>

#include "FileUtil.h"
#include "impl/OpenSslProviders.h"
#include "impl/Resources.h"

using qtaux_network_impl::Resources;

namespace {

// Bundle files worth reading where they exist; none is shipped yet.
const QStringList kBundleFilePaths;

QList<QSslCertificate> certificatesOf(const QByteArray &bytes) {
  QList<QSslCertificate> certificates = QSslCertificate::fromData(bytes, QSsl::Pem);
  certificates.append(QSslCertificate::fromData(bytes, QSsl::Der));
  return certificates;
}

QString extraFilePath() { return qEnvironmentVariable(CaCertificateLoader::kExtraCaFileVariable); }

// `extraFilePath` is taken by the caller, so that a parse on another thread reads the file
// named when it began.
QList<QSslCertificate> parseAddedCertificates(const QString &extraFilePath) {
  QList<QSslCertificate> certificates = CaCertificateLoader::createCaCertificatesFromAppResources();
  certificates.append(CaCertificateLoader::createCaCertificatesFromBundleFiles());
  if (!extraFilePath.isEmpty()) {
    certificates.append(CaCertificateLoader::createCaCertificatesFromBundleFile(extraFilePath));
  }
  return certificates;
}

QList<QSslCertificate> parseAddedCertificatesOnOwnThread(const QString &extraFilePath) {
  QList<QSslCertificate> certificates = parseAddedCertificates(extraFilePath);
  // OpenSSL's state of this thread goes now, not in the thread's exit handlers, which could run
  // after OpenSSL's own clean-up at the end of the process.
  OPENSSL_thread_stop();
  return certificates;
}

// Touched on the main thread only. Made after OpenSSL has registered its exit handler, so that
// a parse still running at exit is waited for before OpenSSL's state goes.
std::optional<std::future<QList<QSslCertificate>>> &backgroundParse() {
  static std::optional<std::future<QList<QSslCertificate>>> parse;
  return parse;
}

}  // namespace

void CaCertificateLoader::startParsingInBackground() {
  // OpenSSL and Qt's TLS back end are set up on this thread, so the other one only parses.
  qtaux_network_impl::loadDefaultOpenSslProvider();
  static_cast<void>(QSslConfiguration::defaultConfiguration());
  std::optional<std::future<QList<QSslCertificate>>> &parse = backgroundParse();
  if (!parse.has_value()) {
    parse.emplace(
        std::async(std::launch::async, parseAddedCertificatesOnOwnThread, extraFilePath()));
  }
}

void CaCertificateLoader::abandonBackgroundParse() {
  std::optional<std::future<QList<QSslCertificate>>> &parse = backgroundParse();
  if (parse.has_value()) {
    parse->wait();
    parse.reset();
  }
}

void CaCertificateLoader::loadExtraCaCertificates() {
  qtaux_network_impl::loadDefaultOpenSslProvider();
  QList<QSslCertificate> added;
  if (std::optional<std::future<QList<QSslCertificate>>> &parse = backgroundParse();
      parse.has_value()) {
    added = parse->get();
    parse.reset();
  } else {
    added = parseAddedCertificates(extraFilePath());
  }
  QList<QSslCertificate> all = QSslConfiguration::defaultConfiguration().caCertificates();
  all.append(added);

  QList<QSslCertificate> unique;
  unique.reserve(all.size());
  QSet<QSslCertificate> seen;
  for (const QSslCertificate &certificate : all) {
    if (!seen.contains(certificate)) {
      seen.insert(certificate);
      unique.append(certificate);
    }
  }
  const qsizetype duplicateCount = all.size() - unique.size();
  if (duplicateCount > 0) {
    qDebug() << duplicateCount << "duplicated ca-certificates ignored.";
  }

  QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
  configuration.setCaCertificates(unique);
  QSslConfiguration::setDefaultConfiguration(configuration);
  qDebug() << QSslConfiguration::defaultConfiguration().caCertificates().size()
           << "ca-certificates are currently in the default SSL configuration.";
}

QList<QSslCertificate> CaCertificateLoader::createCaCertificatesFromAppResources() {
  const Resources *resources = Resources::instance();
  QByteArray bytes;
  for (const char *name : {Resources::rootStoreFileName, Resources::morvekIoChainFileName,
                           Resources::morvekCloudChainFileName}) {
    QByteArray contents;
    resources->load(QString::fromLatin1(name), &contents);
    bytes.append(contents);
  }
  const QList<QSslCertificate> certificates = certificatesOf(bytes);
  if (certificates.isEmpty()) {
    qCritical() << "No ca-certificates created from app resources. SSL connections may not "
                   "work properly.";
  } else {
    qDebug() << certificates.size() << "created from app resources.";
  }
  return certificates;
}

QList<QSslCertificate> CaCertificateLoader::createCaCertificatesFromBundleFiles() {
  QList<QSslCertificate> certificates;
  for (const QString &path : kBundleFilePaths) {
    if (QFileInfo::exists(path)) {
      certificates.append(createCaCertificatesFromBundleFile(path));
    }
  }
  return certificates;
}

QList<QSslCertificate> CaCertificateLoader::createCaCertificatesFromExtraFile() {
  const QString path = extraFilePath();
  if (path.isEmpty()) {
    return {};
  }
  return createCaCertificatesFromBundleFile(path);
}

QList<QSslCertificate> CaCertificateLoader::createCaCertificatesFromBundleFile(
    const QString &path) {
  QByteArray bytes;
  if (!FileUtil::readAll(path, &bytes)) {
    qWarning() << "Cannot read file:" << path;
    return {};
  }
  const QList<QSslCertificate> certificates = certificatesOf(bytes);
  if (certificates.isEmpty()) {
    qCritical() << "No ca-certificates created from bundle file:" << path;
  } else {
    qDebug() << certificates.size() << "ca-certificates created from bundle bundle file:" << path;
  }
  return certificates;
}

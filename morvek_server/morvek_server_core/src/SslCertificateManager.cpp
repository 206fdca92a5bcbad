/*
 * Provides the server's TLS certificate, from files if they were named and otherwise from a
 * self-signed one kept in the server properties. The constructor fills m_sslCertificate; with
 * files, two watchers then call reloadSslCertificateFromFile, which loads them again, falls back
 * to the self-signed certificate on failure and emits changed. getOrCreateSelfSignedSslCertificate
 * reads the stored PEM pair and passes on to recreateSelfSignedSslCertificate when it is missing
 * or unreadable.
 */
#include "SslCertificateManager.h"

#include <QDebug>

#include "Engine.h"
#include "FatalExit.h"
#include "FileWatcher.h"
#include "SelfSignedSslCertificateOptions.h"
#include "ServerPropertyEngine.h"
#include "SslCertificateFactory.h"

SslCertificateManager::SslCertificateManager(const SslArgs &sslArgs, Engine *engine,
                                             QObject *parent)
    : QObject(parent), m_sslArgs(sslArgs), m_engine(engine) {
  if (m_sslArgs.isNull()) {
    m_sslCertificate = getOrCreateSelfSignedSslCertificate();
    // Both watcher pointers stay null in this case, which setFilePollingIntervalMillis allows for.
    return;
  }
  m_certificateWatcher = new FileWatcher(m_sslArgs.sslCertificatePath(), this);
  m_privateKeyWatcher = new FileWatcher(m_sslArgs.sslPrivateKeyPath(), this);
  for (FileWatcher *watcher : {m_certificateWatcher, m_privateKeyWatcher}) {
    watcher->setInterval(defaultFilePollingIntervalMillis);
    connect(watcher, &FileWatcher::fileEitherCreatedOrDeletedOrTouched, this,
            &SslCertificateManager::reloadSslCertificateFromFile);
  }
  // Loads at once instead of waiting for a watcher. The changed signal it emits comes before
  // anyone can have connected, so the first certificate has to be read with sslCertificate().
  reloadSslCertificateFromFile();
}

// Returns a null certificate on any failure and leaves m_sslCertificate alone; the caller chooses
// the fallback.
SslCertificate SslCertificateManager::createSslCertificateFromFile() const {
  // Possible because SslArgs built from empty strings are still not null.
  if (m_sslArgs.sslCertificatePath().isEmpty()) {
    qCritical() << "m_sslArgs.sslCertificatePath().isEmpty()";
    return SslCertificate();
  }
  QList<QString> errors;
  const SslCertificate certificate = SslCertificateFactory::createFromFile(
      m_sslArgs.sslCertificatePath(), m_sslArgs.sslPrivateKeyPath(),
      m_sslArgs.sslPrivateKeyPassword().toUtf8(), &errors);
  if (certificate.isNull()) {
    qCritical() << "Cannot create SSL certificate from file:" << m_sslArgs.sslCertificatePath();
    // OpenSSL's lines name the failing step, never the pass phrase or key material.
    qCritical() << "Errors:" << errors.join(QStringLiteral("; "));
    return SslCertificate();
  }
  qInfo() << "SSL certificate loaded successfully from file:" << m_sslArgs.sslCertificatePath();
  return certificate;
}

void SslCertificateManager::reloadSslCertificateFromFile() {
  // The certificate loaded before is not kept: if a reload fails, the self-signed one takes over
  // until a later change of either file leads to a load that succeeds.
  m_sslCertificate = createSslCertificateFromFile();
  if (m_sslCertificate.isNull()) {
    qCritical() << "Cannot create SSL Certificate from file; using self signed SSL Certificate "
                   "instead.";
    m_sslCertificate = getOrCreateSelfSignedSslCertificate();
  }
  // Emitted after the fallback as well, since the certificate in use may have changed then too.
  emit changed();
}

SslCertificate SslCertificateManager::getOrCreateSelfSignedSslCertificate() {
  const SelfSignedSslCertificateOptions stored =
      m_engine->serverPropertyEngine()->selfSignedSslCertificateOptions();
  if (stored.isNull()) {
    return recreateSelfSignedSslCertificate();
  }
  qDebug() << "Reading the saved self-signed SSL certificate from local storage...";
  const QList<QSslCertificate> certificates =
      QSslCertificate::fromData(stored.caCertificateInPem(), QSsl::Pem);
  // The key type has to match what createSelfSigned produces. A key of another algorithm would
  // read as null, and every start would then make a new certificate.
  const QSslKey privateKey(stored.privateKeyInPem(), QSsl::Rsa, QSsl::Pem, QSsl::PrivateKey,
                           QByteArray());
  // Both parts must be readable, as a certificate is of no use without its key. Of several
  // certificates only the first is taken.
  if (!certificates.isEmpty() && !privateKey.isNull()) {
    qInfo() << "The saved self-signed SSL certificate successfully read from local storage.";
    return SslCertificate(certificates.first(), privateKey);
  }
  qCritical() << "Invalid self-signed SSL certificate from local storage. Creating new one.";
  return recreateSelfSignedSslCertificate();
}

// Replaces the stored pair but neither sets m_sslCertificate nor emits changed; that is left to
// the caller.
SslCertificate SslCertificateManager::recreateSelfSignedSslCertificate() {
  qDebug() << "Creating a new self-signed SSL certificate...";
  // The wait that follows is the longest of a first start; it should not look like a hang.
  qInfo().noquote() << "Making the server's TLS certificate (RSA-4096); this takes a few seconds "
                       "on a first start";
  QList<QString> errors;
  const SslCertificate certificate = SslCertificateFactory::createSelfSigned(&errors);
  if (certificate.isNull()) {
    qCritical() << "Cannot create self-signed SSL certificate. Errors:"
                << errors.join(QStringLiteral("; "));
    // There is nothing further to fall back to, and nothing has been stored yet.
    fatalExit(1);
  }
  // Stored as PEM, the form that getOrCreateSelfSignedSslCertificate parses after a restart.
  m_engine->serverPropertyEngine()->setSelfSignedSslCertificateOptions(
      SelfSignedSslCertificateOptions(certificate.certificate().toPem(),
                                      certificate.privateKey().toPem()));
  qDebug() << "A new self-signed SSL certificate created successfully.";
  return certificate;
}

void SslCertificateManager::setFilePollingIntervalMillis(int intervalMillis) {
  for (FileWatcher *watcher : {m_certificateWatcher, m_privateKeyWatcher}) {
    if (watcher != nullptr) {
      watcher->setInterval(intervalMillis);
    }
  }
}

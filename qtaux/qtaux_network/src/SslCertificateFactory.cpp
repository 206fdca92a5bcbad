/*
 * Turns certificate files, PEM texts or a newly generated key into an SslCertificate. The file
 * route only reads the two texts and passes them to the PEM route; that one and the self-signed
 * route leave the work to a SelfSignedCertificateBuilder and convert its result to Qt types. Calls
 * share no state, since each makes its own builder.
 */
#include "SslCertificateFactory.h"

#include <QDebug>
#include <QFileInfo>

#include "FileUtil.h"
#include "impl/SelfSignedCertificateBuilder.h"

using qtaux_network_impl::SelfSignedCertificateBuilder;

namespace {

void clear(QList<QString> *errors) {
  if (errors != nullptr) {
    errors->clear();
  }
}

void append(QList<QString> *errors, const QList<QString> &lines) {
  if (errors != nullptr) {
    errors->append(lines);
  }
}

// Returns the null value so that a caller can log, record the reason and leave in one statement.
SslCertificate refuse(const QString &text, QList<QString> *errors) {
  qCritical().noquote() << text;
  append(errors, {text});
  return SslCertificate();
}

// Call it only after the builder's loadPem() or generate() has returned true: the result reports
// isNull() false whatever toQt() delivers.
SslCertificate toSslCertificate(const SelfSignedCertificateBuilder &builder) {
  QSslCertificate certificate;
  QSslKey privateKey;
  builder.toQt(&certificate, &privateKey);
  return SslCertificate(certificate, privateKey);
}

}  // namespace

SslCertificate SslCertificateFactory::createFromFile(const QString &certificatePath,
                                                     const QString &privateKeyPath,
                                                     const QByteArray &passPhrase,
                                                     QList<QString> *errors) {
  clear(errors);
  // Checked apart from reading so that a missing file gets its own text; one that disappears after
  // this check is still caught by readAll() below.
  if (!QFileInfo::exists(certificatePath)) {
    return refuse(QStringLiteral("SSL Certificate is not found by path: ") + certificatePath,
                  errors);
  }
  if (!QFileInfo::exists(privateKeyPath)) {
    return refuse(QStringLiteral("SSL Private Key is not found by path: ") + privateKeyPath,
                  errors);
  }
  QByteArray certificatePem;
  if (!FileUtil::readAll(certificatePath, &certificatePem)) {
    return refuse(QStringLiteral("SSL Certificate file read error, path: ") + certificatePath,
                  errors);
  }
  QByteArray privateKeyPem;
  if (!FileUtil::readAll(privateKeyPath, &privateKeyPem)) {
    return refuse(QStringLiteral("SSL Private Key file read error, path: ") + privateKeyPath,
                  errors);
  }
  // This clears errors a second time, which loses nothing: every path above that appended a reason
  // has already returned.
  return createFromPem(certificatePem, privateKeyPem, passPhrase, errors);
}

SslCertificate SslCertificateFactory::createFromPem(const QByteArray &certificatePem,
                                                    const QByteArray &privateKeyPem,
                                                    const QByteArray &passPhrase,
                                                    QList<QString> *errors) {
  clear(errors);
  SelfSignedCertificateBuilder builder;
  if (!builder.loadPem(certificatePem, privateKeyPem, passPhrase)) {
    // Unlike refuse(), this does not log, so a caller that passes no list learns only that the
    // result is null.
    append(errors, builder.errorText());
    return SslCertificate();
  }
  return toSslCertificate(builder);
}

SslCertificate SslCertificateFactory::createSelfSigned(QList<QString> *errors) {
  clear(errors);
  SelfSignedCertificateBuilder builder;
  if (!builder.generate(QSsl::Rsa)) {
    append(errors, builder.errorText());
    return SslCertificate();
  }
  return toSslCertificate(builder);
}

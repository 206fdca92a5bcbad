#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "SslCertificate.h"

// Makes the server's certificate. Each operation clears `errors` first when it is given and
// appends the reasons of a failure to it; a failure gives the null value.
class SslCertificateFactory {
 public:
  // Logs (Critical) a missing or unreadable file; the PEM texts then go to createFromPem.
  static SslCertificate createFromFile(const QString &certificatePath,
                                       const QString &privateKeyPath,
                                       const QByteArray &passPhrase,
                                       QList<QString> *errors = nullptr);
  // The first certificate of the text (a chain's further certificates are ignored) and the
  // first private key, decrypted with the pass phrase when it is not empty. A key that does
  // not belong to the certificate is refused. Logs nothing; OpenSSL's texts go to errors.
  static SslCertificate createFromPem(const QByteArray &certificatePem,
                                      const QByteArray &privateKeyPem,
                                      const QByteArray &passPhrase,
                                      QList<QString> *errors = nullptr);
  // A new RSA-4096 key with a version 1 certificate signed by it: serial 1, valid for 1095
  // days from now, empty subject and issuer, SHA-384. Takes a noticeable time.
  static SslCertificate createSelfSigned(QList<QString> *errors = nullptr);
};

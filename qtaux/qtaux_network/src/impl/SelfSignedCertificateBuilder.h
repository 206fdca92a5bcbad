#pragma once

#include <QByteArray>
#include <QList>
#include <QSsl>
#include <QString>

class QSslCertificate;
class QSslKey;

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;

namespace qtaux_network_impl {

// One OpenSSL certificate and key pair on their way to Qt's types; lives for one factory call.
// Work on the calling thread's OpenSSL error queue, which errorText drains.
class SelfSignedCertificateBuilder {
 public:
  SelfSignedCertificateBuilder();
  ~SelfSignedCertificateBuilder();
  SelfSignedCertificateBuilder(const SelfSignedCertificateBuilder &) = delete;
  SelfSignedCertificateBuilder &operator=(const SelfSignedCertificateBuilder &) = delete;

  // The first certificate of the one text and the first private key of the other, the key
  // decrypted with the pass phrase when it is not empty (never asked for on a terminal). False
  // when either does not parse or the key does not belong to the certificate.
  bool loadPem(const QByteArray &certificatePem, const QByteArray &privateKeyPem,
               const QByteArray &passPhrase);
  // A new key pair (RSA-4096 for Rsa, secp384r1 for Ec, none otherwise) and a version 1
  // certificate for it, signed with SHA-384. False when something is already held or a step
  // fails.
  bool generate(QSsl::KeyAlgorithm algorithm);
  // Both as unencrypted PEM read back into Qt's types; does nothing unless both are held.
  void toQt(QSslCertificate *certificate, QSslKey *privateKey) const;
  // OpenSSL's queued error lines, then the builder's own; empty lines dropped.
  QList<QString> errorText();

 private:
  X509 *m_certificate = nullptr;
  EVP_PKEY *m_key = nullptr;
  QList<QString> m_ownErrors;
};

}  // namespace qtaux_network_impl

/*
 * Obtains a certificate and its private key through OpenSSL, parsed from PEM or newly made, and
 * converts the pair to Qt's types. One of the two filling methods runs first, then toQt on success
 * or errorText on failure. Both fillers start by clearing the thread's OpenSSL error queue, so the
 * text covers only what came after; read it on the same thread before other OpenSSL work. Once
 * either half is held, a further fill is refused.
 */
#include "impl/SelfSignedCertificateBuilder.h"

#include <QSslCertificate>
#include <QSslKey>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstring>
#include <memory>

namespace qtaux_network_impl {
namespace {

// Three years of 365 days: 3 * 365 * 86400.
constexpr long kValiditySeconds = 94608000;
constexpr int kSerialNumber = 1;

struct BioDeleter {
  void operator()(BIO *bio) const { BIO_free(bio); }
};
using BioPointer = std::unique_ptr<BIO, BioDeleter>;

// The BIO reads the array in place, without a copy, so the array must outlive it unchanged.
BioPointer memoryBioOf(const QByteArray &bytes) {
  return BioPointer(BIO_new_mem_buf(bytes.constData(), static_cast<int>(bytes.size())));
}

QByteArray contentsOf(BIO *bio) {
  char *data = nullptr;
  const long size = BIO_get_mem_data(bio, &data);
  return size > 0 ? QByteArray(data, size) : QByteArray();
}

// Hands over the pass phrase; an empty one gives none, where OpenSSL's own callback would
// prompt on the terminal and block the server.
int passPhraseCallback(char *buffer, int size, int, void *userData) {
  const auto *passPhrase = static_cast<const QByteArray *>(userData);
  if (passPhrase == nullptr || passPhrase->isEmpty() || size <= 0) {
    return 0;
  }
  // Capped at the buffer's size and without a terminator: OpenSSL goes by the returned length.
  const int length = static_cast<int>(qMin<qsizetype>(size, passPhrase->size()));
  std::memcpy(buffer, passPhrase->constData(), static_cast<size_t>(length));
  return length;
}

// QSslKey must be told which algorithm its PEM holds, so it is read off the key itself. Types
// without a case here, such as Ed25519, become Opaque.
QSsl::KeyAlgorithm qtAlgorithmOf(const EVP_PKEY *key) {
  switch (EVP_PKEY_get_base_id(key)) {
    case EVP_PKEY_RSA:
      return QSsl::Rsa;
    case EVP_PKEY_DSA:
      return QSsl::Dsa;
    case EVP_PKEY_EC:
      return QSsl::Ec;
    case EVP_PKEY_DH:
      return QSsl::Dh;
    default:
      return QSsl::Opaque;
  }
}

}  // namespace

SelfSignedCertificateBuilder::SelfSignedCertificateBuilder() = default;

SelfSignedCertificateBuilder::~SelfSignedCertificateBuilder() {
  X509_free(m_certificate);
  EVP_PKEY_free(m_key);
}

bool SelfSignedCertificateBuilder::loadPem(const QByteArray &certificatePem,
                                           const QByteArray &privateKeyPem,
                                           const QByteArray &passPhrase) {
  ERR_clear_error();
  // Overwriting would leak what is held or pair a key with a foreign certificate. This refusal
  // queues no OpenSSL error.
  if (m_certificate != nullptr || m_key != nullptr) {
    return false;
  }
  {
    const BioPointer bio = memoryBioOf(certificatePem);
    m_certificate = bio ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr) : nullptr;
  }
  if (m_certificate == nullptr) {
    return false;
  }
  {
    const BioPointer bio = memoryBioOf(privateKeyPem);
    QByteArray passPhraseCopy = passPhrase;
    m_key = bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, &passPhraseCallback,
                                          &passPhraseCopy)
                : nullptr;
  }
  if (m_key == nullptr) {
    return false;
  }
  // The decoders try several formats and may leave the misses queued behind a success.
  ERR_clear_error();
  // A mismatch also queues an OpenSSL error, so errorText gives that line and then the one
  // appended here. Both halves stay held.
  if (X509_check_private_key(m_certificate, m_key) != 1) {
    m_ownErrors.append(QStringLiteral("Private key does not match the certificate"));
    return false;
  }
  return true;
}

bool SelfSignedCertificateBuilder::generate(QSsl::KeyAlgorithm algorithm) {
  ERR_clear_error();
  if (m_certificate != nullptr || m_key != nullptr) {
    return false;
  }
  if (algorithm == QSsl::Rsa) {
    // The argument is variadic and read as a size_t, so a plain int would have the wrong type. An
    // algorithm matching neither branch leaves the key null.
    m_key = EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", static_cast<size_t>(4096));
  } else if (algorithm == QSsl::Ec) {
    m_key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "secp384r1");
  }
  if (m_key == nullptr) {
    return false;
  }
  // In the chain below the signature comes last, because it covers the fields set before it.
  // X509_sign returns the signature's length, hence the test for more than 0.
  m_certificate = X509_new();
  if (m_certificate == nullptr) {
    return false;
  }
  // The version is left at its default, 1; the subject stays empty and the issuer equals it.
  return ASN1_INTEGER_set(X509_get_serialNumber(m_certificate), kSerialNumber) == 1 &&
         X509_gmtime_adj(X509_getm_notBefore(m_certificate), 0) != nullptr &&
         X509_gmtime_adj(X509_getm_notAfter(m_certificate), kValiditySeconds) != nullptr &&
         X509_set_pubkey(m_certificate, m_key) == 1 &&
         X509_set_issuer_name(m_certificate, X509_get_subject_name(m_certificate)) == 1 &&
         X509_sign(m_certificate, m_key, EVP_sha384()) > 0;
}

void SelfSignedCertificateBuilder::toQt(QSslCertificate *certificate,
                                        QSslKey *privateKey) const {
  // Checks only that both halves exist, not that they match or that signing succeeded: call it
  // after a fill returned true.
  if (m_certificate == nullptr || m_key == nullptr) {
    return;
  }
  const BioPointer certificateBio(BIO_new(BIO_s_mem()));
  const BioPointer keyBio(BIO_new(BIO_s_mem()));
  if (!certificateBio || !keyBio || PEM_write_bio_X509(certificateBio.get(), m_certificate) != 1 ||
      PEM_write_bio_PrivateKey(keyBio.get(), m_key, nullptr, nullptr, 0, nullptr, nullptr) != 1) {
    return;
  }
  *certificate = QSslCertificate(contentsOf(certificateBio.get()), QSsl::Pem);
  *privateKey = QSslKey(contentsOf(keyBio.get()), qtAlgorithmOf(m_key), QSsl::Pem,
                        QSsl::PrivateKey, QByteArray());
}

QList<QString> SelfSignedCertificateBuilder::errorText() {
  QList<QString> lines;
  const BioPointer bio(BIO_new(BIO_s_mem()));
  if (bio) {
    // This empties the queue, so a second call finds only the builder's own lines, which are kept.
    ERR_print_errors(bio.get());
    for (const QByteArray &line : contentsOf(bio.get()).split('\n')) {
      if (!line.isEmpty()) {
        lines.append(QString::fromUtf8(line));
      }
    }
  }
  for (const QString &line : m_ownErrors) {
    if (!line.isEmpty()) {
      lines.append(line);
    }
  }
  return lines;
}

}  // namespace qtaux_network_impl

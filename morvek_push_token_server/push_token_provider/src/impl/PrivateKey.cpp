#include "impl/PrivateKey.h"

#include <QByteArray>
#include <QDebug>

#include <openssl/bio.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include "impl/OpenSslError.h"

namespace push_token_provider_impl {

bool PrivateKey::loadFromString(const QString &pem) {
  const std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
  if (!bio) {
    qCritical().noquote() << withOpenSslError("Can't initialize private key BIO.");
    return false;
  }
  const QByteArray bytes = pem.toUtf8();
  if (BIO_write(bio.get(), bytes.constData(), static_cast<int>(bytes.size())) <
      static_cast<int>(bytes.size())) {
    qCritical().noquote() << withOpenSslError("Can't write private key BIO.");
    return false;
  }
  EVP_PKEY *key = PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr);
  if (key == nullptr) {
    qCritical().noquote() << withOpenSslError("PEM_read_bio_PrivateKey failed.");
    return false;
  }
  m_key.reset(key, &EVP_PKEY_free);
  return true;
}

// The elliptic-curve view is the one way to the field degree that also covers keys with
// explicit curve parameters; OpenSSL 3 keeps it, deprecated.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
int PrivateKey::primeSize() const {
  EC_KEY *ecKey = m_key ? EVP_PKEY_get1_EC_KEY(m_key.get()) : nullptr;
  if (ecKey == nullptr) {
    qWarning().noquote() << withOpenSslError("Key is not an Elliptic Curve key.");
    return 0;
  }
  const int size = (EC_GROUP_get_degree(EC_KEY_get0_group(ecKey)) + 7) / 8;
  EC_KEY_free(ecKey);
  return size;
}
#pragma GCC diagnostic pop

}  // namespace push_token_provider_impl

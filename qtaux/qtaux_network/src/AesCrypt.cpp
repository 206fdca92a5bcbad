/*
 * Forwards encryption and decryption to one AesCryptImpl, whose last argument selects the
 * direction, and draws new keys from OpenSSL.
 */
#include "AesCrypt.h"

#include <openssl/rand.h>

#include "impl/AesCryptImpl.h"

using qtaux_network_impl::AesCryptImpl;

AesCrypt::AesCrypt() : m_impl(std::make_unique<AesCryptImpl>()) {}

// Defined here because unique_ptr can delete AesCryptImpl only where its type is complete.
AesCrypt::~AesCrypt() = default;

QByteArray AesCrypt::encrypt(const QByteArray &data, const QByteArray &key) {
  QByteArray out;
  m_impl->cipherData(data, key, &out, 1);
  return out;
}

QByteArray AesCrypt::decrypt(const QByteArray &data, const QByteArray &key) {
  QByteArray out;
  m_impl->cipherData(data, key, &out, 0);
  return out;
}

bool AesCrypt::setPaddingEnabled(bool enabled) { return m_impl->setPaddingEnabled(enabled); }

QByteArray AesCrypt::generateKey() {
  QByteArray key(AesCryptImpl::keySize, '\0');
  // RAND_bytes returns 1 only on success; otherwise the zero-filled buffer must not pass for a
  // key.
  if (RAND_bytes(reinterpret_cast<unsigned char *>(key.data()), AesCryptImpl::keySize) != 1) {
    AesCryptImpl::printError("Failed to generate crypt key.");
    return QByteArray();
  }
  return key;
}

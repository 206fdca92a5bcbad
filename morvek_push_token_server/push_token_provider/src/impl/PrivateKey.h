#pragma once

#include <QString>
#include <memory>

#include <openssl/types.h>

namespace push_token_provider_impl {

// A private key of any type OpenSSL reads from PEM. Copies share the key.
class PrivateKey {
 public:
  // Holds no key.
  PrivateKey() = default;

  // True when a key was read; it then replaces the held one. On failure the held key stays
  // and a Critical line says why.
  bool loadFromString(const QString &pem);

  // Bytes of the field prime of an elliptic-curve key (P-256 32, P-384 48, P-521 66); 0 with
  // a Warning for any other key or none.
  int primeSize() const;

  // Null when no key is held; shared with every copy.
  EVP_PKEY *key() const { return m_key.get(); }

 private:
  std::shared_ptr<EVP_PKEY> m_key;
};

}  // namespace push_token_provider_impl

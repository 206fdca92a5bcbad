#pragma once

#include <QByteArray>

#include <openssl/types.h>

#include "impl/PrivateKey.h"

namespace push_token_provider_impl {

// The base of the JWS signing objects: signs bytes with a private key and one SHA-2 digest. Failures give empty bytes with a
// Warning; signing without a key fails.
class SigningAlgorithm {
 public:
  // digestIndex 1 is SHA-384, 2 SHA-512, anything else SHA-256.
  explicit SigningAlgorithm(int digestIndex);
  virtual ~SigningAlgorithm();
  SigningAlgorithm(const SigningAlgorithm &) = delete;
  SigningAlgorithm &operator=(const SigningAlgorithm &) = delete;

  virtual QByteArray sign(const QByteArray &data) const = 0;

  void setPrivateKey(const PrivateKey &privateKey) { m_privateKey = privateKey; }
  const PrivateKey &privateKey() const { return m_privateKey; }

 protected:
  // The signature as OpenSSL gives it (DER for elliptic-curve keys).
  QByteArray digestSign(const QByteArray &data) const;

 private:
  const EVP_MD *m_digest;
  PrivateKey m_privateKey;
};

}  // namespace push_token_provider_impl

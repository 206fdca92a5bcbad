#pragma once

#include <QByteArray>
#include <memory>

namespace qtaux_network_impl {
class AesCryptImpl;
}

// AES-256-CTR over byte arrays. An encrypted array is a 16-byte random IV (the initial counter
// block) followed by the ciphertext, as long as the plain text; nothing authenticates it, so a
// wrong key or damaged bytes decrypt to garbage of the right length. One instance is used from
// one thread; from one call to the next it keeps only the last key, whose schedule a call with
// the same key reuses.
class AesCrypt {
 public:
  AesCrypt();
  ~AesCrypt();
  AesCrypt(const AesCrypt &) = delete;
  AesCrypt &operator=(const AesCrypt &) = delete;

  // Empty, after a Critical line, on every failure: a key that is not 32 bytes, empty data.
  QByteArray encrypt(const QByteArray &data, const QByteArray &key);
  // Empty, after a Critical line, on every failure; data shorter than 16 bytes is one.
  QByteArray decrypt(const QByteArray &data, const QByteArray &key);
  // Changes nothing in CTR mode; false without a cipher context.
  bool setPaddingEnabled(bool enabled);

  // 32 bytes from OpenSSL's secure random generator; empty on failure. Any thread.
  static QByteArray generateKey();

 private:
  std::unique_ptr<qtaux_network_impl::AesCryptImpl> m_impl;
};

#pragma once

#include <QByteArray>

typedef struct evp_cipher_ctx_st EVP_CIPHER_CTX;

namespace qtaux_network_impl {

// One OpenSSL cipher context bound to AES-256-CTR, re-keyed only when the key changes.
class AesCryptImpl {
 public:
  static constexpr int keySize = 32;
  static constexpr int ivSize = 16;

  AesCryptImpl();
  ~AesCryptImpl();
  AesCryptImpl(const AesCryptImpl &) = delete;
  AesCryptImpl &operator=(const AesCryptImpl &) = delete;

  // encrypt 1: IV and ciphertext into *out; encrypt 0: the plain text. *out stays empty on
  // failure.
  void cipherData(const QByteArray &data, const QByteArray &key, QByteArray *out, int encrypt);
  bool setPaddingEnabled(bool enabled);

  // Logs (Critical) the message with the oldest error of the thread's OpenSSL queue.
  static void printError(const char *message);

 private:
  EVP_CIPHER_CTX *m_ctx = nullptr;
  // The key the context holds; empty until the first call.
  QByteArray m_key;
};

}  // namespace qtaux_network_impl

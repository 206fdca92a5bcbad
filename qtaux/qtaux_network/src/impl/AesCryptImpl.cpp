#include "impl/AesCryptImpl.h"

#include <QDebug>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <cstring>

#include "impl/OpenSslProviders.h"

namespace qtaux_network_impl {

namespace {

// IVs drawn from the secure random generator in blocks: each draw asks the process id (the
// generator's fork check) and walks OpenSSL's parameter tables, which cost more than the
// cipher does for one voice datagram.
bool takeRandomIv(unsigned char *iv) {
  constexpr int kBlock = 64 * AesCryptImpl::ivSize;
  thread_local unsigned char pool[kBlock];
  thread_local int used = kBlock;
  if (used == kBlock) {
    if (RAND_bytes(pool, kBlock) != 1) {
      return false;
    }
    used = 0;
  }
  std::memcpy(iv, pool + used, AesCryptImpl::ivSize);
  // Never handed out twice.
  OPENSSL_cleanse(pool + used, AesCryptImpl::ivSize);
  used += AesCryptImpl::ivSize;
  return true;
}

}  // namespace

AesCryptImpl::AesCryptImpl() {
  loadDefaultOpenSslProvider();
  m_ctx = EVP_CIPHER_CTX_new();
  if (m_ctx == nullptr) {
    printError("Failed to create cipher context.");
    return;
  }
  if (EVP_CipherInit_ex(m_ctx, EVP_aes_256_ctr(), nullptr, nullptr, nullptr, 1) != 1) {
    printError("Failed to init cipher context.");
  }
}

AesCryptImpl::~AesCryptImpl() { EVP_CIPHER_CTX_free(m_ctx); }

void AesCryptImpl::cipherData(const QByteArray &data, const QByteArray &key, QByteArray *out,
                              int encrypt) {
  if (m_ctx == nullptr) {
    qCritical() << "m_ctx == nullptr";
    return;
  }
  if (key.size() != keySize) {
    qCritical() << "Invalid crypt key size.";
    return;
  }
  if (data.isEmpty() || (encrypt == 0 && data.size() < ivSize)) {
    qCritical() << "Insufficient input data";
    return;
  }
  // Room for the IV and a block more than CTR needs, so the final step can never overrun.
  QByteArray buffer(data.size() + ivSize + keySize, '\0');
  auto *bytes = reinterpret_cast<unsigned char *>(buffer.data());
  const unsigned char *iv = nullptr;
  const unsigned char *input = nullptr;
  int inputLength = 0;
  unsigned char *output = nullptr;
  if (encrypt != 0) {
    if (!takeRandomIv(bytes)) {
      printError("Failed to generate IV");
      return;
    }
    iv = bytes;
    input = reinterpret_cast<const unsigned char *>(data.constData());
    inputLength = static_cast<int>(data.size());
    output = bytes + ivSize;
  } else {
    iv = reinterpret_cast<const unsigned char *>(data.constData());
    input = iv + ivSize;
    inputLength = static_cast<int>(data.size() - ivSize);
    output = bytes;
  }
  // CTR decrypts by encrypting, so the context stays in one direction and keeps its key
  // schedule while the key is the same; only the counter block changes.
  const bool sameKey = m_key == key;
  if (EVP_CipherInit_ex(m_ctx, nullptr, nullptr,
                        sameKey ? nullptr : reinterpret_cast<const unsigned char *>(key.constData()),
                        iv, 1) != 1) {
    m_key.clear();
    printError("Failed to init context with key and IV.");
    return;
  }
  if (!sameKey) {
    m_key = key;
  }
  int updateLength = 0;
  if (EVP_CipherUpdate(m_ctx, output, &updateLength, input, inputLength) != 1) {
    printError("Failed to process data.");
    return;
  }
  int finalLength = 0;
  if (EVP_CipherFinal_ex(m_ctx, output + updateLength, &finalLength) != 1) {
    printError("Failed to pad data.");
    return;
  }
  buffer.truncate((encrypt != 0 ? ivSize : 0) + updateLength + finalLength);
  *out = std::move(buffer);
}

bool AesCryptImpl::setPaddingEnabled(bool enabled) {
  return m_ctx != nullptr && EVP_CIPHER_CTX_set_padding(m_ctx, enabled ? 1 : 0) == 1;
}

void AesCryptImpl::printError(const char *message) {
  const unsigned long code = ERR_get_error();
  char text[256] = {};
  ERR_error_string_n(code, text, sizeof text);
  qCritical("%s: %s (0x%08lx)", message, text, code);
}

}  // namespace qtaux_network_impl

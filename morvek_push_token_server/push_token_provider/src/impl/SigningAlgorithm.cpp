#include "impl/SigningAlgorithm.h"

#include <QDebug>
#include <memory>

#include <openssl/evp.h>

#include "impl/OpenSslError.h"

namespace push_token_provider_impl {

namespace {

const EVP_MD *digestOf(int digestIndex) {
  switch (digestIndex) {
    case 1:
      return EVP_sha384();
    case 2:
      return EVP_sha512();
    default:
      return EVP_sha256();
  }
}

void warn(const QString &message) { qWarning().noquote() << withOpenSslError(message); }

}  // namespace

SigningAlgorithm::SigningAlgorithm(int digestIndex) : m_digest(digestOf(digestIndex)) {}

SigningAlgorithm::~SigningAlgorithm() = default;

QByteArray SigningAlgorithm::digestSign(const QByteArray &data) const {
  const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                        &EVP_MD_CTX_free);
  if (!context) {
    warn("Can't create context.");
    return QByteArray();
  }
  if (EVP_DigestInit_ex(context.get(), m_digest, nullptr) != 1) {
    warn("Can't initialize context.");
    return QByteArray();
  }
  if (EVP_DigestSignInit(context.get(), nullptr, m_digest, nullptr, m_privateKey.key()) != 1) {
    warn("Can't init sign context.");
    return QByteArray();
  }
  if (EVP_DigestSignUpdate(context.get(), data.constData(), static_cast<size_t>(data.size())) !=
      1) {
    warn("Can't sign data.");
    return QByteArray();
  }
  size_t length = 0;
  if (EVP_DigestSignFinal(context.get(), nullptr, &length) != 1) {
    warn("Can't sign data.");
    return QByteArray();
  }
  if (length == 0) {
    return QByteArray();
  }
  QByteArray signature(static_cast<qsizetype>(length), Qt::Uninitialized);
  if (EVP_DigestSignFinal(context.get(), reinterpret_cast<unsigned char *>(signature.data()),
                          &length) != 1) {
    warn("Can't sign data.");
    return QByteArray();
  }
  signature.truncate(static_cast<qsizetype>(length));
  return signature;
}

}  // namespace push_token_provider_impl

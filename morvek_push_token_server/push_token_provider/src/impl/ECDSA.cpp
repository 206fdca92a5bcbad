#include "impl/ECDSA.h"

#include <QDebug>
#include <memory>

#include <openssl/bn.h>
#include <openssl/ec.h>

#include "impl/OpenSslError.h"

namespace push_token_provider_impl {

QByteArray ECDSA::sign(const QByteArray &data) const {
  const QByteArray der = digestSign(data);
  return der.isEmpty() ? der : unpack(der);
}

QByteArray ECDSA::unpack(const QByteArray &derSignature) const {
  const auto *bytes = reinterpret_cast<const unsigned char *>(derSignature.constData());
  const std::unique_ptr<ECDSA_SIG, decltype(&ECDSA_SIG_free)> signature(
      d2i_ECDSA_SIG(nullptr, &bytes, static_cast<long>(derSignature.size())), &ECDSA_SIG_free);
  if (!signature) {
    qWarning().noquote() << withOpenSslError("Can't unpack DER-encoded signature.");
    return QByteArray();
  }
  const BIGNUM *r = nullptr;
  const BIGNUM *s = nullptr;
  ECDSA_SIG_get0(signature.get(), &r, &s);
  if (r == nullptr || s == nullptr) {
    qWarning().noquote() << withOpenSslError("Can't unpack DER-encoded signature.");
    return QByteArray();
  }
  const int n = privateKey().primeSize();
  const int rLength = BN_num_bytes(r);
  const int sLength = BN_num_bytes(s);
  if (rLength > n || sLength > n) {
    qWarning().noquote() << withOpenSslError(
        QStringLiteral("Signature param sizes are inconsistent with the field prime size (p: "
                       "%1, r: %2, s: %3).")
            .arg(n)
            .arg(rLength)
            .arg(sLength));
    return QByteArray();
  }
  QByteArray result(2 * n, '\0');
  auto *out = reinterpret_cast<unsigned char *>(result.data());
  BN_bn2bin(r, out + n - rLength);
  BN_bn2bin(s, out + 2 * n - sLength);
  return result;
}

}  // namespace push_token_provider_impl

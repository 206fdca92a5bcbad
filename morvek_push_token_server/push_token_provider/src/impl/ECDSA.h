#pragma once

#include <QByteArray>

#include "impl/SigningAlgorithm.h"

namespace push_token_provider_impl {

// ES256, ES384, ES512: r and s in the fixed-length form of JWS.
class ECDSA : public SigningAlgorithm {
 public:
  using SigningAlgorithm::SigningAlgorithm;

  QByteArray sign(const QByteArray &data) const override;

  // A DER ECDSA-Sig-Value as r and s, each big-endian and zero-filled in front to the key's
  // prime size. Empty, with a Warning, for bytes that do not decode or a part longer than
  // that size.
  QByteArray unpack(const QByteArray &derSignature) const;
};

}  // namespace push_token_provider_impl

#pragma once

#include <QByteArray>

#include "impl/SigningAlgorithm.h"

namespace push_token_provider_impl {

// RS256, RS384, RS512: the PKCS #1 version 1.5 signature, deterministic.
class RSA : public SigningAlgorithm {
 public:
  using SigningAlgorithm::SigningAlgorithm;

  QByteArray sign(const QByteArray &data) const override;
};

}  // namespace push_token_provider_impl

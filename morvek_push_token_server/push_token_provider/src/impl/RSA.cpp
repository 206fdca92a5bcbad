#include "impl/RSA.h"

namespace push_token_provider_impl {

QByteArray RSA::sign(const QByteArray &data) const { return digestSign(data); }

}  // namespace push_token_provider_impl

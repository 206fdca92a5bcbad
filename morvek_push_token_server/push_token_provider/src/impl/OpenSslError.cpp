#include "impl/OpenSslError.h"

#include <openssl/err.h>

namespace push_token_provider_impl {

QString withOpenSslError(const QString &message) {
  const unsigned long code = ERR_get_error();
  char text[256] = {};
  ERR_error_string_n(code, text, sizeof text);
  ERR_clear_error();
  return message + QStringLiteral("\n  ") + QString::fromUtf8(text);
}

}  // namespace push_token_provider_impl

#include "impl/OpenSslProviders.h"

#include <openssl/provider.h>

#include <mutex>

namespace qtaux_network_impl {
namespace {

// Kept loaded, and reachable, for the life of the process.
OSSL_PROVIDER *g_defaultProvider = nullptr;

}  // namespace

void loadDefaultOpenSslProvider() {
  static std::once_flag once;
  std::call_once(once, [] { g_defaultProvider = OSSL_PROVIDER_load(nullptr, "default"); });
}

}  // namespace qtaux_network_impl

#pragma once

namespace qtaux_network_impl {

// Loads OpenSSL's "default" provider once per process; later calls do nothing.
void loadDefaultOpenSslProvider();

}  // namespace qtaux_network_impl

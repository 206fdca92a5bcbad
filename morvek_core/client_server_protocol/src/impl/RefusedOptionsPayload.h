#pragma once

#include <QByteArray>

namespace client_server_protocol_impl {

// Whether the option payload of a set request was refused by its reader. Empty bytes are the
// legitimate "not configured" state; other bytes that read as the null value were refused, and
// the request must not pass them on to be stored.
template <typename Options>
bool isRefusedOptionsPayload(const QByteArray &bytes, const Options &options) {
  return !bytes.isEmpty() && options.isNull();
}

}  // namespace client_server_protocol_impl

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

namespace client_server_protocol_impl {

// The largest body that a compressed message may decompress to.
inline constexpr qsizetype kMaxDecompressedBodySize = 64 * 1024 * 1024;

enum class UncompressResult { Ok, Damaged, TooLarge };

// qUncompress's form (4-byte big-endian length, then one zlib stream), read with an output cap:
// the length is only a hint (above the cap it refuses at once), four zero bytes are the empty
// body, and bytes after the end of the stream are ignored. Never allocates more than maxSize.
UncompressResult uncompressBounded(QByteArrayView data, qsizetype maxSize, QByteArray *out);

}  // namespace client_server_protocol_impl

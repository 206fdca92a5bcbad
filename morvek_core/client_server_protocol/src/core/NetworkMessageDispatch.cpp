/*
 * Turns messages into wire bytes and back, and picks the concrete class for a type id. Writing
 * goes through wirePartsOf, which decides on compression and builds the prefix that toByteArray
 * and toDataFrame put before the body. Reading takes the type id, rejects unusable ones, restores
 * the body, parses it into an ArgList and lets the matching class build itself from that.
 * Creating, cloning and answering with an error share dispatchOnMessageType, which maps a number
 * to its registry row.
 */
#include <QCryptographicHash>
#include <QDebug>
#include <QtEndian>
#include <utility>

#include "DataFrame.h"
#include "LogFloodLimit.h"
#include "LoggerAt.h"
#include "core/NetworkMessage.h"
#include "core/NetworkMessageWithBoundedBody.h"
#include "core/Request.h"
#include "core/Response.h"
#include "core/ResponseError.h"
#include "impl/BoundedUncompress.h"
#include "impl/MessageClassDispatch.h"

namespace client_server_protocol {
namespace {

using client_server_protocol_impl::dispatchOnMessageType;
using client_server_protocol_impl::kIsBuilt;
using client_server_protocol_impl::kMaxDecompressedBodySize;
using client_server_protocol_impl::UncompressResult;

// Bodies up to this size are always written plain.
constexpr qsizetype kMaxPlainBodySize = 256;

// Converting first and then copying the raw bytes gives the same wire order on every host: 0x7F00
// is written as 00 7F.
void appendUInt16(QByteArray *bytes, quint16 value) {
  const quint16 little = qToLittleEndian(value);
  bytes->append(reinterpret_cast<const char *>(&little), sizeof(little));
}

// Leaves out untouched on failure. The subtraction is signed, so an offset past the end gives a
// negative number and fails as well; three bytes with offset 2 leave one, which is too few.
bool readUInt16(const QByteArray &bytes, qsizetype offset, quint16 *out) {
  if (bytes.size() - offset < 2) {
    static LogFloodLimit s_limit;
    if (const LogFloodLimit::Admission admission = s_limit.admit()) {
      qCritical() << "Cannot read quint16 from serializedNetworkMessage" << admission;
    }
    return false;
  }
  *out = qFromLittleEndian<quint16>(bytes.constData() + offset);
  return true;
}

// One limit for all types: a peer chooses the type as freely as the broken args.
void logCannotCreate(NetworkMessageType type) {
  static LogFloodLimit s_limit;
  if (const LogFloodLimit::Admission admission = s_limit.admit()) {
    qCritical().noquote() << "Cannot create" << type.name() << "from QByteArray" << admission;
  }
}

// The wire form of a message in two parts: the type id (after the mark when compressed) and
// the body, plain or compressed.
struct WireParts {
  QByteArray prefix;
  QByteArray body;
};

WireParts wirePartsOf(const NetworkMessage &message, bool isCompressionAllowed) {
  WireParts parts;
  parts.body = message.toArgs().toByteArray();
  const NetworkMessageType type = message.type();
  // The size tested is the uncompressed one: a body of 256 bytes stays plain and one of 257 is
  // compressed. The compressed form is then used whatever its size.
  if (isCompressionAllowed && type.isCompressible() && parts.body.size() > kMaxPlainBodySize) {
    parts.body = qCompress(parts.body);
    appendUInt16(&parts.prefix,
                 quint16(NetworkMessageType::NetworkMessageWithCompressedArgsDataMark));
  }
  // Appended after the mark, if there is one, so the prefix is two bytes for a plain body and four
  // for a compressed one. The reader depends on this order.
  appendUInt16(&parts.prefix, quint16(type.toInt()));
  return parts;
}

}  // namespace

QByteArray NetworkMessage::toByteArray(bool isCompressionAllowed) const {
  const WireParts parts = wirePartsOf(*this, isCompressionAllowed);
  QByteArray bytes;
  bytes.reserve(parts.prefix.size() + parts.body.size());
  bytes.append(parts.prefix);
  bytes.append(parts.body);
  return bytes;
}

QByteArray NetworkMessage::toDataFrame(bool isCompressionAllowed) const {
  // Not const, unlike in toByteArray: std::move on a const body would quietly copy it.
  WireParts parts = wirePartsOf(*this, isCompressionAllowed);
  // The body is the message's alone by now: the frame is made in its buffer.
  return DataFrame::frameOf(parts.prefix, std::move(parts.body));
}

NetworkMessage *NetworkMessage::createFromByteArray(const QByteArray &bytes) {
  return createNetworkMessageWithBoundedBody(bytes, kMaxDecompressedBodySize);
}

// Returns a heap object that the caller owns, or null after a failure. Taking bytes by value lets
// the plain path reuse the buffer for the body.
NetworkMessage *createNetworkMessageWithBoundedBody(QByteArray bytes,
                                                    qsizetype maxDecompressedBodySize) {
  // A caller can lower the limit but not raise it above kMaxDecompressedBodySize.
  maxDecompressedBodySize = qMin(maxDecompressedBodySize, kMaxDecompressedBodySize);
  constexpr quint16 kMark = quint16(NetworkMessageType::NetworkMessageWithCompressedArgsDataMark);
  quint16 typeValue = 0;
  if (!readUInt16(bytes, 0, &typeValue)) {
    return nullptr;
  }
  qsizetype offset = 2;
  const bool isCompressed = typeValue == kMark;
  // After the mark the real type id follows, so typeValue is overwritten and the body starts at
  // offset 4 instead of 2.
  if (isCompressed) {
    if (!readUInt16(bytes, offset, &typeValue)) {
      return nullptr;
    }
    offset += 2;
  }
  // typeValue is unsigned, so FF FF is looked up as 65535 and not as -1. Numbers without a
  // registry row come back as Unknown and end in the branch below, together with a literal 0.
  const NetworkMessageType type = NetworkMessageType::fromInt(typeValue);
  if (type == NetworkMessageType::Unknown) {
    static LogFloodLimit s_limit;
    if (const LogFloodLimit::Admission admission = s_limit.admit()) {
      qCritical() << "Unexpected typeValue=" << typeValue << admission;
    }
    return nullptr;
  }
  // Before decompressing: a second mark names no class, so its body is never inflated.
  if (type == NetworkMessageType::NetworkMessageWithCompressedArgsDataMark) {
    static LogFloodLimit s_limit;
    if (const LogFloodLimit::Admission admission = s_limit.admit()) {
      qCritical() << "NetworkMessageWithCompressedArgsDataMark is unexpected" << admission;
    }
    return nullptr;
  }
  QByteArray body;
  if (isCompressed) {
    // A view past the prefix, so the compressed bytes are not copied before they are inflated.
    const QByteArrayView compressed = QByteArrayView(bytes).sliced(offset);
    switch (client_server_protocol_impl::uncompressBounded(compressed, maxDecompressedBodySize,
                                                           &body)) {
      case UncompressResult::Ok:
        break;
      case UncompressResult::TooLarge: {
        static LogFloodLimit s_limit;
        if (const LogFloodLimit::Admission admission = s_limit.admit()) {
          qCritical().noquote() << "Decompressed NetworkMessage exceeds"
                                << maxDecompressedBodySize << "bytes" << admission;
        }
        return nullptr;
      }
      case UncompressResult::Damaged: {
        static LogFloodLimit s_limit;
        if (const LogFloodLimit::Admission admission = s_limit.admit()) {
          qCritical() << "Cannot decompress NetworkMessage body" << admission;
        }
        return nullptr;
      }
    }
  } else {
    // Moves the start of bytes that nobody shares; copies otherwise.
    body = std::move(bytes);
    body.remove(0, offset);
  }
  ArgList args;
  if (!ArgList::fromByteArray(body, &args)) {
    static LogFloodLimit s_limit;
    if (const LogFloodLimit::Admission admission = s_limit.admit()) {
      qCritical() << "Cannot create args" << admission;
    }
    return nullptr;
  }
  return dispatchOnMessageType(
      type.toInt(),
      [&]<typename Row>() -> NetworkMessage * {
        // A class reports arguments it cannot use by returning a null message from fromArgs. That
        // case and a row without a built class both reach logCannotCreate and give null.
        if constexpr (kIsBuilt<Row>) {
          using C = typename Row::MessageClass;
          C message = C::fromArgs(args);
          if (!message.isNull()) {
            return new C(std::move(message));
          }
        }
        logCannotCreate(type);
        return nullptr;
      },
      []() -> NetworkMessage * { return nullptr; });
}

// The caller owns the copy. The concrete class is found from the stored type id, not from the
// dynamic type.
NetworkMessage *NetworkMessage::clone() const {
  // Unknown and the mark get their own log lines here, before the dispatch, where unhandled would
  // report them by number.
  switch (m_type.value()) {
    case NetworkMessageType::Unknown:
      qCritical() << "Unknown is unexpected";
      return nullptr;
    case NetworkMessageType::NetworkMessageWithCompressedArgsDataMark:
      qCritical() << "NetworkMessageWithCompressedArgsDataMark is unexpected";
      return nullptr;
    default:
      break;
  }
  const auto unhandled = [this]() -> NetworkMessage * {
    qCritical() << "Unhandled case:" << QString::number(m_type.toInt());
    return nullptr;
  };
  return dispatchOnMessageType(
      m_type.toInt(),
      [&]<typename Row>() -> NetworkMessage * {
        if constexpr (kIsBuilt<Row>) {
          using C = typename Row::MessageClass;
          // The cast is unchecked: it holds only if the object really is of the class registered
          // for its type id, so each constructor must pass its own type to the base.
          return new C(static_cast<const C &>(*this));
        } else {
          return unhandled();
        }
      },
      unhandled);
}

// The response repeats the request's id, which ties it to the request it answers. Types without a
// row, without an error response or with one that is not built give an empty pointer.
QSharedPointer<Response> NetworkMessage::createErrorResponse(const Request &request,
                                                             const ResponseError &error) {
  return dispatchOnMessageType(
      request.type().toInt(),
      [&]<typename Row>() -> QSharedPointer<Response> {
        // Nested rather than joined with &&, so that ErrorResponseClassOf is instantiated just for
        // rows that have an error response.
        if constexpr (Row::kHasErrorResponse) {
          using R = client_server_protocol_impl::ErrorResponseClassOf<Row>;
          if constexpr (!std::is_same_v<R, NotBuilt>) {
            return QSharedPointer<Response>(new R(request.requestId(), error));
          }
        }
        return {};
      },
      []() { return QSharedPointer<Response>(); });
}

QByteArray computeUserSessionIdHash(const QByteArray &userSessionId) {
  // SHA-1 gives 20 bytes; the last four are dropped.
  return QCryptographicHash::hash(userSessionId, QCryptographicHash::Sha1).left(16);
}

}  // namespace client_server_protocol

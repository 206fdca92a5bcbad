/*
 * Reports two memory readings for one request id. toArgs and fromArgs must keep the same item
 * order: both readings are Int64, so swapping them on one side would still read without an error
 * and exchange before and after.
 */
#include "diagnostics/ClearStorageCacheResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

ClearStorageCacheResponse::ClearStorageCacheResponse()
    : Response(NetworkMessageType::ClearStorageCacheResponse) {}

// The base gets an empty error because the wire form has no place for one; an error set here would
// be lost in toArgs.
ClearStorageCacheResponse::ClearStorageCacheResponse(qint32 requestId, qint64 ramUseInBytesBefore,
                                                     qint64 ramUseInBytesAfter)
    : Response(NetworkMessageType::ClearStorageCacheResponse, requestId, ResponseError()),
      m_ramUseInBytesBefore(ramUseInBytesBefore),
      m_ramUseInBytesAfter(ramUseInBytesAfter) {}

ClearStorageCacheResponse ClearStorageCacheResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 before = reader.read<qint64>();
  const qint64 after = reader.read<qint64>();
  // Checked once after the three reads. If any of them failed, the values already read are dropped
  // too, so a partly read response never gets out.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::ClearStorageCacheResponse, args);
    return ClearStorageCacheResponse();
  }
  return ClearStorageCacheResponse(requestId, before, after);
}

ArgList ClearStorageCacheResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_ramUseInBytesBefore);
  args.addInt64(m_ramUseInBytesAfter);
  return args;
}

QString ClearStorageCacheResponse::toString() const {
  // The base text goes in whole, which puts the request id and error in the output without listing
  // them again.
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_ramUseInBytesBefore"), QString::number(m_ramUseInBytesBefore));
  builder.add(QStringLiteral("m_ramUseInBytesAfter"), QString::number(m_ramUseInBytesAfter));
  return builder.toString();
}

}  // namespace client_server_protocol

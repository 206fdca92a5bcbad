/*
 * Hands out the finished parts of a multipart body as file devices, once the last part has
 * arrived.
 */
#include "impl/HttpRequestMultipartRawBody.h"

#include "impl/HttpMultipartPartDeviceImpl.h"

namespace http_server_core_impl {

HttpRequestMultipartRawBody::HttpRequestMultipartRawBody(const MultipartDelimiters &delimiters,
                                                         QObject *parent,
                                                         const QString &temporaryDirectory)
    : HttpRequestBody(parent), m_delimiters(delimiters), m_temporaryDirectory(temporaryDirectory) {}

HttpMultipartPartDevice *HttpRequestMultipartRawBody::part(int index) const {
  if (!isComplete() || index < 0 || index >= m_parts.size()) {
    return nullptr;
  }
  // The device has no parent, so the caller owns it. It holds its own MultipartPart, so it
  // outlasts dropParts().
  return new HttpMultipartPartDeviceImpl(m_parts.at(index), nullptr);
}

}  // namespace http_server_core_impl

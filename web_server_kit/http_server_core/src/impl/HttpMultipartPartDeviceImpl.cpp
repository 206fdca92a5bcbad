#include "impl/HttpMultipartPartDeviceImpl.h"

namespace http_server_core_impl {

HttpMultipartPartDeviceImpl::HttpMultipartPartDeviceImpl(const MultipartPart &part, QObject *parent)
    : HttpMultipartPartDevice(part.file ? part.file->fileName() : QString(), parent), m_part(part) {}

HttpMultipartPartDeviceImpl::~HttpMultipartPartDeviceImpl() {
  // Closed before the part, possibly the file's last owner, removes the file.
  close();
}

}  // namespace http_server_core_impl

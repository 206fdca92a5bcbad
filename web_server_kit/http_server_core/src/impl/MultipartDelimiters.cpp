/*
 * Assembles the delimiters from the boundary; for "ab", closeDelimiter is CR LF "--ab--" CR LF,
 * ten bytes.
 */
#include "impl/MultipartDelimiters.h"

namespace http_server_core_impl {

MultipartDelimiters::MultipartDelimiters(const QByteArray &boundary)
    : boundary(boundary),
      firstDelimiterLine("--" + boundary + "\r\n"),
      delimiter("\r\n--" + boundary),
      partDelimiter("\r\n--" + boundary + "\r\n"),
      closeDelimiter("\r\n--" + boundary + "--\r\n") {}

}  // namespace http_server_core_impl

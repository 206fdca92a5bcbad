#pragma once

#include <QByteArray>

namespace http_server_core_impl {

// The delimiter lines of a multipart body with boundary B, built once per body.
struct MultipartDelimiters {
  MultipartDelimiters() = default;
  explicit MultipartDelimiters(const QByteArray &boundary);

  QByteArray boundary;            // B
  QByteArray firstDelimiterLine;  // "--" B CR LF
  QByteArray delimiter;           // CR LF "--" B
  QByteArray partDelimiter;       // CR LF "--" B CR LF
  QByteArray closeDelimiter;      // CR LF "--" B "--" CR LF
};

}  // namespace http_server_core_impl

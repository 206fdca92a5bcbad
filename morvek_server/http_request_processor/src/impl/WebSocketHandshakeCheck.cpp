/*
 * Checks a WebSocket opening request from its raw header bytes, before any upgrade. One pass over
 * the lines collects the first usable Host, key and version as views into the caller's block, and
 * the refusal is then chosen from them, with an empty answer meaning that the request may go on.
 */
#include "impl/WebSocketHandshakeCheck.h"

namespace http_request_processor_impl {
namespace {

QByteArrayView trimmedValue(QByteArrayView value) {
  while (!value.isEmpty() && (value.front() == ' ' || value.front() == '\t')) {
    value = value.sliced(1);
  }
  while (!value.isEmpty() && (value.back() == ' ' || value.back() == '\t')) {
    value.chop(1);
  }
  return value;
}

// The views point into the header block, so they are valid only as long as its bytes are.
struct HandshakeHeaders {
  bool hasHost = false;
  bool hasKey = false;
  bool hasVersion = false;
  QByteArrayView key;
  QByteArrayView version;
};

// The first of each, as the other header look-ups take it.
HandshakeHeaders findHandshakeHeaders(QByteArrayView block) {
  HandshakeHeaders found;
  // The first line break ends the request line, which is thereby skipped.
  qsizetype lineStart = block.indexOf("\r\n");
  while (lineStart >= 0) {
    lineStart += 2;
    const qsizetype lineEnd = block.indexOf("\r\n", lineStart);
    // Covers both ends of the block: -1 when no line break is left, and an end equal to the start
    // for the empty line that closes the headers.
    if (lineEnd <= lineStart) {
      break;
    }
    const QByteArrayView line = block.sliced(lineStart, lineEnd - lineStart);
    // Moved on before the skip below, or a line without a colon would be read forever.
    lineStart = lineEnd;
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0) {
      continue;
    }
    const QByteArrayView name = line.first(colon);
    const QByteArrayView value = trimmedValue(line.sliced(colon + 1));
    if (!found.hasHost && name.compare("host", Qt::CaseInsensitive) == 0) {
      found.hasHost = !value.isEmpty();
    } else if (!found.hasKey && name.compare("sec-websocket-key", Qt::CaseInsensitive) == 0) {
      found.hasKey = true;
      found.key = value;
    } else if (!found.hasVersion &&
               name.compare("sec-websocket-version", Qt::CaseInsensitive) == 0) {
      found.hasVersion = true;
      found.version = value;
    }
  }
  return found;
}

}  // namespace

QByteArray webSocketHandshakeRefusal(QByteArrayView headerBlock, QByteArray *reason) {
  static const QByteArray kBadRequest =
      "HTTP/1.1 400 Bad Request\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
  static const QByteArray kBadVersion =
      "HTTP/1.1 400 Bad Request\r\nSec-WebSocket-Version: 13\r\nConnection: close\r\n"
      "Content-Length: 0\r\n\r\n";
  const HandshakeHeaders headers = findHandshakeHeaders(headerBlock);
  QByteArray why;
  QByteArray answer;
  // Tested first, so a request with several faults gets the answer that names the supported
  // version.
  if (!headers.hasVersion || headers.version != "13") {
    why = "Sec-WebSocket-Version is not 13";
    answer = kBadVersion;
  } else if (!headers.hasHost) {
    why = "no Host";
    answer = kBadRequest;
  } else {
    // Strict decoding: by default Qt skips characters that are not base64, and a malformed key
    // could still come out as 16 bytes.
    const auto decoded = QByteArray::fromBase64Encoding(
        headers.key.toByteArray(), QByteArray::AbortOnBase64DecodingErrors);
    if (!headers.hasKey || !decoded || decoded.decoded.size() != 16) {
      why = "Sec-WebSocket-Key is not 16 bytes in base64";
      answer = kBadRequest;
    }
  }
  // Also written when nothing is wrong, so a reason left from an earlier call becomes empty.
  if (reason != nullptr) {
    *reason = why;
  }
  return answer;
}

}  // namespace http_request_processor_impl

#pragma once

#include <QString>
#include <optional>

namespace http_request_processor_impl {

// The two halves of an "Authorization" header value as sent by the client.
struct AuthorizationHeader {
  QString scheme;
  // Trailing white space stays part of it.
  QString credential;
};

// Null when the value is not a scheme word, white space and a credential on one line.
std::optional<AuthorizationHeader> parseAuthorizationHeader(const QString &value);

struct BasicCredentials {
  QString userName;
  QString password;
};

// The Base64 credential of the Basic scheme split at its first ':' (RFC 7617), so passwords may
// hold ':' and user names may not; null without a ':'. Characters outside the Base64 alphabet
// are skipped.
std::optional<BasicCredentials> decodeBasicCredentials(const QString &credential);

}  // namespace http_request_processor_impl

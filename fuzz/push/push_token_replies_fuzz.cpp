// The two token replies that arrive from outside services: the push-token service's JSON read by
// PushTokenJsonUtil, and a token endpoint's JSON read by FcmPushTokenFetcher::parseResponse. The
// same bytes go to both.
#include <QJsonDocument>
#include <QJsonObject>

#include "FcmPushTokenFetcher.h"
#include "FuzzSupport.h"
#include "PushTokenJsonUtil.h"
#include "PushTokenServerReply.h"

// Runs two JSON readers on the same bytes and checks how each reports success and failure. The
// first fills a reply that already holds an error, so both a partial write on failure and a
// leftover on success show up. The second returns a token and an error text, of which exactly one
// may be set.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes = fuzzBytes(data, size);

  PushTokenServerReply before;
  before.setServerError(PushTokenServerError::Error4, QStringLiteral("before"));
  PushTokenServerReply reply = before;
  if (PushTokenJsonUtil::fromJson(bytes, &reply)) {
    // Equality with a reply built straight from the bytes proves that nothing of the earlier
    // Error4 and its text stayed behind.
    FUZZ_REQUIRE(PushTokenServerReply(bytes) == reply);
    FUZZ_REQUIRE(reply.serverError() != PushTokenServerError::NoError ||
                 reply.serverErrorDetails().isEmpty());
  } else {
    // A failed read must leave the caller's reply as it was, while the constructor, with no
    // earlier value to keep, must give a default reply.
    FUZZ_REQUIRE(reply == before);
    FUZZ_REQUIRE(PushTokenServerReply(bytes) == PushTokenServerReply());
  }
  static_cast<void>(reply.pushTokens().toString());

  QString error;
  const PushToken token = FcmPushTokenFetcher::parseResponse(bytes, &error);
  // Both sides are booleans, so != means one or the other: a null token needs an error text, and a
  // usable token needs an empty one.
  FUZZ_REQUIRE(token.isNull() != error.isEmpty());
  // A token of spaces counts as none; the seed with two spaces aims at this.
  FUZZ_REQUIRE(token.isNull() || !token.accessToken().trimmed().isEmpty());
  static_cast<void>(token.toString());
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  const auto compact = [](const QJsonObject &object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
  };
  const QJsonObject token{{QStringLiteral("access_token"), QStringLiteral("token")},
                          {QStringLiteral("expiration_time"), 1700000000}};
  const QJsonObject textExpiry{{QStringLiteral("access_token"), QStringLiteral("token")},
                               {QStringLiteral("expiration_time"), QStringLiteral("1700000000")}};
  // Well-formed replies stand beside awkward ones: an expiry as text, a fractional code, numbers
  // at or beyond the qint64 limits, an array at the root and a document cut short.
  return {
      compact({{QStringLiteral("tokens"),
                QJsonObject{{QStringLiteral("apns"), token}, {QStringLiteral("fcm"), textExpiry}}}}),
      compact({{QStringLiteral("tokens"), QJsonObject{{QStringLiteral("fcm"), QJsonObject()}}},
               {QStringLiteral("server_error"),
                QJsonObject{{QStringLiteral("code"), 7}, {QStringLiteral("details"), "new"}}}}),
      compact({{QStringLiteral("server_error"),
                QJsonObject{{QStringLiteral("code"), 3.5}, {QStringLiteral("details"), 1}}}}),
      compact({{QStringLiteral("access_token"), QStringLiteral("ya29.token")},
               {QStringLiteral("expires_in"), 3599}}),
      compact({{QStringLiteral("access_token"), QStringLiteral("  ")},
               {QStringLiteral("expires_in"), QStringLiteral("-9223372036854775808")}}),
      QByteArray(R"({"access_token":"t","expires_in":9223372036854775807})"),
      QByteArray(R"({"tokens":{"apns":{"access_token":"a","expiration_time":-1e300}}})"),
      QByteArray("[{}]"),
      QByteArray("{\"tokens\":"),
  };
}

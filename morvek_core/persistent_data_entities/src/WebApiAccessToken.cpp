/*
 * Carries a user id, an expiry and token bytes as one implicitly shared value and converts it to
 * and from an ArgList. toByteArray() and fromByteArray() must agree on the item order: user id,
 * expiry, token. The null token stands for a failed read, so callers check isNull() before using
 * the fields.
 */
#include "WebApiAccessToken.h"

#include <QDebug>
#include <QSharedData>

#include "ArgList.h"
#include "StringUtil.h"
#include "ToStringBuilder.h"

class WebApiAccessTokenData : public QSharedData {
 public:
  bool m_isNull = true;
  qint64 m_userId = 0;
  qint64 m_expiryUtcMillis = 0;
  QByteArray m_token;
};

namespace {

// Default-constructed tokens and failed reads all point to this one block, which the static's own
// reference keeps alive.
const QSharedDataPointer<WebApiAccessTokenData> &nullWebApiAccessTokenData() {
  static const QSharedDataPointer<WebApiAccessTokenData> data(new WebApiAccessTokenData);
  return data;
}

}  // namespace

WebApiAccessToken::WebApiAccessToken() : d(nullWebApiAccessTokenData()) {}

WebApiAccessToken::WebApiAccessToken(qint64 userId, qint64 expiryUtcMillis,
                                     const QByteArray &token)
    : d(new WebApiAccessTokenData) {
  d->m_isNull = false;
  d->m_userId = userId;
  d->m_expiryUtcMillis = expiryUtcMillis;
  d->m_token = token;
}

// Defaulted where WebApiAccessTokenData is complete. A moved-from token has no block, so it must
// be assigned again before its accessors are called.
WebApiAccessToken::WebApiAccessToken(const WebApiAccessToken &other) = default;
WebApiAccessToken::WebApiAccessToken(WebApiAccessToken &&other) noexcept = default;
WebApiAccessToken &WebApiAccessToken::operator=(const WebApiAccessToken &other) = default;
WebApiAccessToken &WebApiAccessToken::operator=(WebApiAccessToken &&other) noexcept = default;
WebApiAccessToken::~WebApiAccessToken() = default;

bool WebApiAccessToken::isNull() const { return d->m_isNull; }
qint64 WebApiAccessToken::userId() const { return d->m_userId; }
qint64 WebApiAccessToken::expiryUtcMillis() const { return d->m_expiryUtcMillis; }
const QByteArray &WebApiAccessToken::token() const { return d->m_token; }

WebApiAccessToken WebApiAccessToken::fromByteArray(const QByteArray &bytes) {
  ArgList args;
  qint64 userId = 0;
  qint64 expiryUtcMillis = 0;
  QByteArray token;
  // The chain stops at the first item that is absent or of another type. Results go into locals,
  // so a partly read list never reaches a token.
  if (!ArgList::fromByteArray(bytes, &args) || !args.getInt64(0, &userId) ||
      !args.getInt64(1, &expiryUtcMillis) || !args.getByteArray(2, &token)) {
    qCritical() << "Wrong args";
    return WebApiAccessToken();
  }
  return WebApiAccessToken(userId, expiryUtcMillis, token);
}

QByteArray WebApiAccessToken::toByteArray() const {
  // Without this a null token would be written as 0, 0 and empty bytes, and fromByteArray() makes
  // a token that is not null from any three readable items.
  if (d->m_isNull) {
    return QByteArray();
  }
  ArgList args;
  args.addInt64(d->m_userId);
  args.addInt64(d->m_expiryUtcMillis);
  args.addByteArray(d->m_token);
  return args.toByteArray();
}

bool WebApiAccessToken::operator==(const WebApiAccessToken &other) const {
  if (d == other.d) {
    return true;
  }
  // The flag is compared too, so a token built from 0, 0 and empty bytes is not equal to the null
  // one.
  return d->m_isNull == other.d->m_isNull && d->m_userId == other.d->m_userId &&
         d->m_expiryUtcMillis == other.d->m_expiryUtcMillis && d->m_token == other.d->m_token;
}

QString WebApiAccessToken::toString() const {
  ToStringBuilder builder(
      StringUtil::shortClassNameFromFullMethodName(QStringLiteral("WebApiAccessToken::toString")));
  builder.addBool(QStringLiteral("m_isNull"), d->m_isNull);
  builder.add(QStringLiteral("m_userId"), QString::number(d->m_userId));
  builder.add(QStringLiteral("m_expiryUtcMillis"), QString::number(d->m_expiryUtcMillis));
  builder.add(QStringLiteral("m_token.size()"), QString::number(d->m_token.size()));
  return builder.toString();
}

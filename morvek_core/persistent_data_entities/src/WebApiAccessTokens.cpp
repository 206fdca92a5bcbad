/*
 * Keeps at most one access token per user and finds the user for a presented token. insert()
 * maintains a map by user and a reverse hash by token bytes, and a look-up reads only the hash.
 * Only the map is serialised; reading passes each token through insert(), which rebuilds the hash.
 * The data is implicitly shared, so the first insert into a copy detaches it and leaves the others
 * as they were.
 */
#include "WebApiAccessTokens.h"

#include <QDebug>
#include <QMultiHash>
#include <QSharedData>

#include "ArgList.h"
#include "StringUtil.h"
#include "ToStringBuilder.h"

class WebApiAccessTokensData : public QSharedData {
 public:
  QMap<qint64, WebApiAccessToken> m_userIdToTokenMap;
  // Always exactly the pairs of m_userIdToTokenMap turned round. Users may hold the same
  // bytes; the one who took them last answers, and the others still do once that one renews.
  QMultiHash<QByteArray, qint64> m_tokenToUserIdMap;
};

namespace {

// Empty collections share this block. insert() detaches before writing, so it stays empty.
const QSharedDataPointer<WebApiAccessTokensData> &emptyData() {
  static const QSharedDataPointer<WebApiAccessTokensData> data(new WebApiAccessTokensData);
  return data;
}

}  // namespace

WebApiAccessTokens::WebApiAccessTokens() : d(emptyData()) {}
WebApiAccessTokens::WebApiAccessTokens(const WebApiAccessTokens &other) = default;
WebApiAccessTokens::WebApiAccessTokens(WebApiAccessTokens &&other) noexcept = default;
WebApiAccessTokens &WebApiAccessTokens::operator=(const WebApiAccessTokens &other) = default;
WebApiAccessTokens &WebApiAccessTokens::operator=(WebApiAccessTokens &&other) noexcept = default;
WebApiAccessTokens::~WebApiAccessTokens() = default;

bool WebApiAccessTokens::fromByteArray(const QByteArray &bytes, WebApiAccessTokens *target) {
  ArgList args;
  if (!ArgList::fromByteArray(bytes, &args)) {
    qCritical() << "Wrong args";
    return false;
  }
  // Collects into a separate object so that target is untouched on failure. An item that is not a
  // byte array rejects the whole input, while an item that decodes to a null token is only
  // skipped.
  WebApiAccessTokens read;
  for (qsizetype i = 0; i < args.count(); ++i) {
    QByteArray tokenBytes;
    if (!args.getByteArray(i, &tokenBytes)) {
      qCritical() << "Wrong args";
      return false;
    }
    const WebApiAccessToken token = WebApiAccessToken::fromByteArray(tokenBytes);
    if (!token.isNull()) {
      read.insert(token);
    }
  }
  // A null target is allowed and makes the call a pure check of the bytes.
  if (target != nullptr) {
    *target = read;
  }
  return true;
}

WebApiAccessTokens WebApiAccessTokens::valueFromByteArray(const QByteArray &bytes) {
  WebApiAccessTokens value;
  // The result can be ignored: after a failure value is still the empty collection.
  fromByteArray(bytes, &value);
  return value;
}

QByteArray WebApiAccessTokens::toByteArray() const {
  ArgList args;
  for (const WebApiAccessToken &token : d->m_userIdToTokenMap) {
    args.addByteArray(token.toByteArray());
  }
  return args.toByteArray();
}

void WebApiAccessTokens::insert(const WebApiAccessToken &token) {
  if (token.isNull()) {
    qCritical() << "token.isNull()";
    return;
  }
  // The non-const data() detaches once here, so both containers are changed in the same unshared
  // block.
  WebApiAccessTokensData *data = d.data();
  const auto previous = data->m_userIdToTokenMap.constFind(token.userId());
  if (previous != data->m_userIdToTokenMap.cend()) {
    // Only this user's pair: another user holding the same bytes keeps theirs.
    data->m_tokenToUserIdMap.remove(previous->token(), token.userId());
  }
  // Must follow the removal above, because previous points at the entry replaced here. When user 7
  // renews from A to B, the pair (A,7) goes first, then B is stored both ways; otherwise A would
  // still lead to 7.
  data->m_userIdToTokenMap.insert(token.userId(), token);
  data->m_tokenToUserIdMap.insert(token.token(), token.userId());
}

qint64 WebApiAccessTokens::userIdByToken(const QByteArray &token) const {
  // An empty bearer must never match a stored token whose bytes were lost.
  if (token.isEmpty()) {
    return -1;
  }
  // For bytes held by several users, value() returns the most recently inserted id; unknown bytes
  // give -1.
  return d->m_tokenToUserIdMap.value(token, -1);
}

const QMap<qint64, WebApiAccessToken> &WebApiAccessTokens::userIdToTokenMap() const {
  return d->m_userIdToTokenMap;
}

bool WebApiAccessTokens::operator==(const WebApiAccessTokens &other) const {
  // The reverse hash holds the same pairs as the map, so comparing it would add nothing.
  return d == other.d || d->m_userIdToTokenMap == other.d->m_userIdToTokenMap;
}

QString WebApiAccessTokens::toString() const {
  ToStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(
      QStringLiteral("WebApiAccessTokens::toString")));
  builder.add(QStringLiteral("m_userIdToTokenMap.size()"),
              QString::number(d->m_userIdToTokenMap.size()));
  return builder.toString();
}

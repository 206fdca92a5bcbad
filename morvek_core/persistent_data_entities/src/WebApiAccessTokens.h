#pragma once

#include <QByteArray>
#include <QMap>
#include <QSharedDataPointer>
#include <QString>
#include <QtGlobal>

#include "WebApiAccessToken.h"

class WebApiAccessTokensData;

// The web API tokens of all users, at most one per user: the payload of the web API token
// server property. An index from token bytes to user id answers bearer authentication in
// constant time whatever the number of users.
class WebApiAccessTokens {
 public:
  // No tokens.
  WebApiAccessTokens();
  WebApiAccessTokens(const WebApiAccessTokens &other);
  WebApiAccessTokens(WebApiAccessTokens &&other) noexcept;
  WebApiAccessTokens &operator=(const WebApiAccessTokens &other);
  WebApiAccessTokens &operator=(WebApiAccessTokens &&other) noexcept;
  ~WebApiAccessTokens();

  // An ArgList of one ByteArray per token. Items that hold no token are logged by the token
  // reader and skipped; a later token of a user replaces an earlier one. Bytes that are no
  // ArgList, or an item that is no ByteArray, log "Wrong args", give false and leave *target
  // as it was.
  static bool fromByteArray(const QByteArray &bytes, WebApiAccessTokens *target);
  // Never fails: unreadable bytes give no tokens.
  static WebApiAccessTokens valueFromByteArray(const QByteArray &bytes);
  // One ByteArray per token, in ascending user id.
  QByteArray toByteArray() const;

  // Adds or replaces the token of the token's user. A null token logs "token.isNull()" and
  // changes nothing.
  void insert(const WebApiAccessToken &token);
  // -1 when no user holds these token bytes (and always for empty bytes).
  qint64 userIdByToken(const QByteArray &token) const;

  const QMap<qint64, WebApiAccessToken> &userIdToTokenMap() const;

  bool operator==(const WebApiAccessTokens &other) const;

  // Only the number of tokens.
  QString toString() const;

 private:
  QSharedDataPointer<WebApiAccessTokensData> d;
};

#pragma once

#include <QByteArray>
#include <QSharedDataPointer>
#include <QString>
#include <QtGlobal>

class WebApiAccessTokenData;

// One user's bearer token for the REST web API. The token bytes are a secret: they are never
// printed, only their length.
class WebApiAccessToken {
 public:
  // The null token: empty token bytes.
  WebApiAccessToken();
  // Not null.
  WebApiAccessToken(qint64 userId, qint64 expiryUtcMillis, const QByteArray &token);
  WebApiAccessToken(const WebApiAccessToken &other);
  WebApiAccessToken(WebApiAccessToken &&other) noexcept;
  WebApiAccessToken &operator=(const WebApiAccessToken &other);
  WebApiAccessToken &operator=(WebApiAccessToken &&other) noexcept;
  ~WebApiAccessToken();

  bool isNull() const;
  qint64 userId() const;
  // -1 in every token the server makes; nothing reads it.
  qint64 expiryUtcMillis() const;
  const QByteArray &token() const;

  // Int64, Int64 and ByteArray by index, later items ignored. Anything else logs "Wrong args"
  // and gives the null token.
  static WebApiAccessToken fromByteArray(const QByteArray &bytes);
  // Empty when null.
  QByteArray toByteArray() const;

  bool operator==(const WebApiAccessToken &other) const;

  QString toString() const;

 private:
  QSharedDataPointer<WebApiAccessTokenData> d;
};

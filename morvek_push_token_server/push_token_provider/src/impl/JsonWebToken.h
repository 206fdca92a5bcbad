#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <memory>

#include "impl/PrivateKey.h"
#include "impl/SigningAlgorithm.h"

// A JSON Web Token being composed: algorithm, header and claims, signed into the JWS compact
// form.
class JsonWebToken {
 public:
  enum class Algorithm : int {
    None = 0,
    ES256 = 1,
    ES384 = 2,
    ES512 = 3,
    RS256 = 4,
    RS384 = 5,
    RS512 = 6,
  };

  // Algorithm None, the header {"typ":"JWT"}, no claims.
  JsonWebToken();

  // Also sets the header's "alg".
  void setAlgorithm(Algorithm algorithm);
  void setKeyId(const QString &keyId);
  void setIssuer(const QString &issuer);
  void setAudience(const QString &audience);
  void setIssuedAt(qint64 secondsSinceEpoch);
  void setExpirationTime(qint64 secondsSinceEpoch);
  void setClaim(const QString &name, const QJsonValue &value);

  Algorithm algorithm() const { return m_algorithm; }
  const QJsonObject &header() const { return m_header; }
  const QJsonObject &claims() const { return m_claims; }

  // header.claims.signature, each part Base64url without padding; "header.claims." for None.
  // Empty when signing fails.
  QString sign(const push_token_provider_impl::PrivateKey &key) const;

  // Compact JSON (keys ascending) in Base64url without padding.
  static QString encodePart(const QJsonObject &object);
  // The encoded signature of input's UTF-8 bytes; empty for None or a failure.
  QString signature(const QString &input, const push_token_provider_impl::PrivateKey &key) const;

  // "none" for None and for every value outside the list.
  static QString algorithmName(Algorithm algorithm);
  // A signing object holding key; none for None and for every value outside the list.
  static std::unique_ptr<push_token_provider_impl::SigningAlgorithm> createSigningAlgorithm(
      Algorithm algorithm, const push_token_provider_impl::PrivateKey &key);

 private:
  Algorithm m_algorithm = Algorithm::None;
  QJsonObject m_header;
  QJsonObject m_claims;
};

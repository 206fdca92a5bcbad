#include "impl/JsonWebToken.h"

#include <QJsonDocument>

#include "impl/ECDSA.h"
#include "impl/RSA.h"

using push_token_provider_impl::PrivateKey;
using push_token_provider_impl::SigningAlgorithm;

namespace {

QString base64Url(const QByteArray &bytes) {
  return QString::fromLatin1(
      bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

}  // namespace

JsonWebToken::JsonWebToken() {
  m_header.insert(QStringLiteral("typ"), QStringLiteral("JWT"));
}

void JsonWebToken::setAlgorithm(Algorithm algorithm) {
  m_algorithm = algorithm;
  m_header.insert(QStringLiteral("alg"), algorithmName(algorithm));
}

void JsonWebToken::setKeyId(const QString &keyId) { m_header.insert(QStringLiteral("kid"), keyId); }

void JsonWebToken::setIssuer(const QString &issuer) { setClaim(QStringLiteral("iss"), issuer); }

void JsonWebToken::setAudience(const QString &audience) {
  setClaim(QStringLiteral("aud"), audience);
}

void JsonWebToken::setIssuedAt(qint64 secondsSinceEpoch) {
  setClaim(QStringLiteral("iat"), secondsSinceEpoch);
}

void JsonWebToken::setExpirationTime(qint64 secondsSinceEpoch) {
  setClaim(QStringLiteral("exp"), secondsSinceEpoch);
}

void JsonWebToken::setClaim(const QString &name, const QJsonValue &value) {
  m_claims.insert(name, value);
}

QString JsonWebToken::sign(const PrivateKey &key) const {
  const QString input = encodePart(m_header) + QLatin1Char('.') + encodePart(m_claims);
  const QString encodedSignature = signature(input, key);
  if (encodedSignature.isEmpty() && m_algorithm != Algorithm::None) {
    return QString();
  }
  return input + QLatin1Char('.') + encodedSignature;
}

QString JsonWebToken::encodePart(const QJsonObject &object) {
  return base64Url(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString JsonWebToken::signature(const QString &input, const PrivateKey &key) const {
  const std::unique_ptr<SigningAlgorithm> signer = createSigningAlgorithm(m_algorithm, key);
  if (!signer) {
    return QString();
  }
  return base64Url(signer->sign(input.toUtf8()));
}

QString JsonWebToken::algorithmName(Algorithm algorithm) {
  switch (algorithm) {
    case Algorithm::ES256:
      return QStringLiteral("ES256");
    case Algorithm::ES384:
      return QStringLiteral("ES384");
    case Algorithm::ES512:
      return QStringLiteral("ES512");
    case Algorithm::RS256:
      return QStringLiteral("RS256");
    case Algorithm::RS384:
      return QStringLiteral("RS384");
    case Algorithm::RS512:
      return QStringLiteral("RS512");
    default:
      return QStringLiteral("none");
  }
}

std::unique_ptr<SigningAlgorithm> JsonWebToken::createSigningAlgorithm(Algorithm algorithm,
                                                                       const PrivateKey &key) {
  std::unique_ptr<SigningAlgorithm> signer;
  switch (algorithm) {
    case Algorithm::ES256:
    case Algorithm::ES384:
    case Algorithm::ES512:
      signer = std::make_unique<push_token_provider_impl::ECDSA>(static_cast<int>(algorithm) -
                                                                 1);
      break;
    case Algorithm::RS256:
    case Algorithm::RS384:
    case Algorithm::RS512:
      signer = std::make_unique<push_token_provider_impl::RSA>(static_cast<int>(algorithm) - 4);
      break;
    default:
      return signer;
  }
  signer->setPrivateKey(key);
  return signer;
}

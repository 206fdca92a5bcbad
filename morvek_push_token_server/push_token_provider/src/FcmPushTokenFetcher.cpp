/*
 * Obtains an FCM access token with the OAuth JWT bearer grant: it signs a short-lived assertion,
 * posts it as a form and reads the JSON answer. start() arms the time-out and sends the request,
 * and from then on the event loop drives the object. The reply slot and the timer both end in
 * finalize(), where m_isFinalized lets only the first of them report.
 */
#include "FcmPushTokenFetcher.h"

#include <QDateTime>
#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringList>

#include "GreenTimer.h"
#include "JsonReader.h"
#include "PushServiceSettings.h"
#include "UtcClock.h"
#include "impl/JsonWebToken.h"
#include "impl/PrivateKey.h"

namespace {

// JWT times are whole seconds; the division drops the milliseconds.
qint64 currentUtcSeconds() { return currentUtcMillis() / 1000; }

// OAuth expects the scopes as one text separated by single spaces. The host is read from the
// settings at each call, so a changed setting takes effect with the next token.
QString joinedScopes() {
  static const char *const kPaths[] = {"/auth/cloud-platform",        "/auth/datastore",
                                       "/auth/devstorage.read_write", "/auth/firebase",
                                       "/auth/identitytoolkit",       "/auth/userinfo.email"};
  const QString prefix = QStringLiteral("https://") + PushServiceSettings::oauthScopeHost();
  QStringList scopes;
  for (const char *path : kPaths) {
    scopes.append(prefix + QLatin1StringView(path));
  }
  return scopes.join(QLatin1Char(' '));
}

}  // namespace

FcmPushTokenFetcher::FcmPushTokenFetcher(const FcmServiceAccount &serviceAccount,
                                         QObject *parent)
    : QObject(parent), m_serviceAccount(serviceAccount) {}

void FcmPushTokenFetcher::start() {
  // Started before the JWT is signed and the request sent, so the interval covers the whole
  // exchange. If the reply wins, the timer goes with its parent, this object.
  auto *timer = new GreenTimer(this);
  timer->setSingleShot(true);
  timer->setInterval(m_timeoutMillis);
  connect(timer, &GreenTimer::timeout, this,
          [this] { finalize(PushToken(), QStringLiteral("Timeout")); });
  connect(timer, &GreenTimer::timeout, timer, &QObject::deleteLater);
  timer->start();

  // Percent-encoding turns the colons into %3A, as a form body needs; the value is constant and
  // computed once.
  static const QByteArray kGrantType =
      QUrl::toPercentEncoding(QStringLiteral("urn:ietf:params:oauth:grant-type:jwt-bearer"));
  const QByteArray body = "assertion=" + QUrl::toPercentEncoding(composeJwt()) +
                          "&grant_type=" + kGrantType;

  QNetworkRequest request(m_serviceAccount.tokenUri());
  request.setHeader(QNetworkRequest::ContentTypeHeader,
                    QStringLiteral("application/x-www-form-urlencoded"));
  auto *manager = new QNetworkAccessManager(this);
  // The manager deletes each reply after it has finished, so the slot must not keep the pointer.
  manager->setAutoDeleteReplies(true);
  QNetworkReply *reply = manager->post(request, body);
  connect(reply, &QNetworkReply::finished, this, &FcmPushTokenFetcher::onNetworkReplyFinished);
}

PushToken FcmPushTokenFetcher::parseResponse(const QByteArray &body, QString *errorString) {
  JsonReader reader(body);
  const qint64 expiresIn = reader.readInt64(QStringLiteral("expires_in"));
  const QString accessToken =
      reader.readString(QStringLiteral("access_token"), JsonReader::StringReadMode::TrimmedNotBlank);
  // Both fields are read before the check, so one error text can name the problems of both.
  if (reader.hasErrors()) {
    *errorString = reader.errors().toString();
    qCritical().noquote() << *errorString;
    return PushToken();
  }
  qint64 expiresAt = 0;
  // A sum beyond qint64 becomes 0, that is 1970, so the token counts as expired instead of getting
  // a wrapped time. Normally 1700000000 plus 3599 gives 1700003599.
  if (qAddOverflow(currentUtcSeconds(), expiresIn, &expiresAt)) {
    expiresAt = 0;
  }
  return PushToken(accessToken.toUtf8(), QDateTime::fromSecsSinceEpoch(expiresAt, Qt::UTC));
}

QString FcmPushTokenFetcher::composeJwt() const {
  // Read once, so that issue and expiry times lie exactly 3600 seconds, one hour, apart.
  const qint64 now = currentUtcSeconds();
  JsonWebToken token;
  token.setAlgorithm(JsonWebToken::Algorithm::RS256);
  token.setKeyId(m_serviceAccount.privateKeyId());
  token.setIssuer(m_serviceAccount.clientEmail());
  // The audience must name the same endpoint that start() posts to.
  token.setAudience(m_serviceAccount.tokenUri().toString());
  token.setIssuedAt(now);
  token.setExpirationTime(now + 3600);
  token.setClaim(QStringLiteral("scope"), joinedScopes());

  // Service-account files written as JSON often carry the key's line breaks as "\n".
  QString pem = m_serviceAccount.privateKey();
  pem.replace(QLatin1StringView("\\n"), QLatin1StringView("\n"));
  push_token_provider_impl::PrivateKey key;
  key.loadFromString(pem);
  return token.sign(key);
}

void FcmPushTokenFetcher::onNetworkReplyFinished() {
  // sender() is set only while a signal is calling this slot, so a direct call ends in the error
  // below.
  auto *reply = qobject_cast<QNetworkReply *>(sender());
  if (reply == nullptr) {
    finalize(PushToken(), QStringLiteral("QNetworkReply expected"));
    return;
  }
  // Qt also reports HTTP error statuses here, so a refusal by the endpoint ends with Qt's error
  // text and its body is not parsed.
  if (reply->error() != QNetworkReply::NoError) {
    finalize(PushToken(), reply->errorString());
    return;
  }
  QString errorString;
  const PushToken token = parseResponse(reply->readAll(), &errorString);
  finalize(token, errorString);
}

void FcmPushTokenFetcher::finalize(const PushToken &fcmPushToken, const QString &errorString) {
  // The reply and the time-out can both arrive before the deferred deletion runs.
  if (m_isFinalized) {
    return;
  }
  // Set before done is emitted, so a receiver that runs a nested event loop cannot cause a second
  // report.
  m_isFinalized = true;
  if (!errorString.isEmpty()) {
    qCritical().noquote() << errorString;
  }
  emit done(fcmPushToken, errorString);
  // Deferred because this runs inside a signal of the timer or the reply, objects that belong to
  // this one.
  deleteLater();
}

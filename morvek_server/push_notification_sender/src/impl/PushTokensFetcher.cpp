/*
 * Asks the push-token service once for the current tokens and passes them on through done. start
 * arms a watchdog, builds the address with the application version and the server id in its query,
 * and leaves the rest to onTokensReplyFinished, which separates network errors, unreadable replies
 * and service errors from usable tokens. The object deletes itself at the end, so it has to be
 * created on the heap and the creator must not count on its pointer afterwards.
 */
#include "impl/PushTokensFetcher.h"

#include <QCoreApplication>
#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <QUrlQuery>

#include "Engine.h"
#include "GreenTimer.h"
#include "PushServiceSettings.h"
#include "PushTokenJsonUtil.h"
#include "PushTokenServerReply.h"
#include "ServerPropertyEngine.h"

namespace push_notification_sender_impl {

PushTokensFetcher::PushTokensFetcher(Engine *engine, QObject *parent)
    : QObject(parent), m_engine(engine) {}

void PushTokensFetcher::start() {
  auto *watchdog = new GreenTimer(this);
  watchdog->setSingleShot(true);
  watchdog->setInterval(m_timeoutMillis);
  // The interval covers the whole exchange. Deleting the fetcher also destroys its child manager,
  // and with it a request still under way.
  connect(watchdog, &GreenTimer::timeout, this, &QObject::deleteLater);
  watchdog->start();

  QUrl url(PushServiceSettings::pushTokenServiceEndpoint() + QLatin1StringView(kPath));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("morvek-version"), QCoreApplication::applicationVersion());
  query.addQueryItem(QStringLiteral("server-id"),
                     QString::fromLatin1(m_engine->serverPropertyEngine()->serverId().toHex()));
  url.setQuery(query);

  auto *manager = new QNetworkAccessManager(this);
  manager->setAutoDeleteReplies(true);
  QNetworkReply *reply = manager->get(QNetworkRequest(url));
  connect(reply, &QNetworkReply::finished, this, [this, reply] { onTokensReplyFinished(reply); });
}

void PushTokensFetcher::onTokensReplyFinished(QNetworkReply *reply) {
  if (reply->error() != QNetworkReply::NoError) {
    // The query carries the server's identification, which stays out of the log.
    const QString url = reply->request().url().toString();
    qWarning().noquote() << QStringLiteral("Can't access the pushtoken API at: \"") +
                                url.left(url.indexOf(QLatin1Char('?'))) +
                                QStringLiteral("\". Likely you need to open this address in the "
                                               "firewall. Push notifications for mobile clients "
                                               "will not work until this issue is resolved.");
    // No deleteLater here: the watchdog is still running and removes the fetcher when its interval
    // ends.
    return;
  }
  PushTokenServerReply serverReply;
  if (!PushTokenJsonUtil::fromJson(reply->readAll(), &serverReply)) {
    deleteLater();
    return;
  }
  if (serverReply.serverError() != PushTokenServerError::NoError) {
    qWarning() << "Push tokens not received, pushtoken server error:"
               << serverReply.serverError().toInt() << serverReply.serverErrorDetails();
    deleteLater();
    return;
  }
  // A directly connected slot takes the tokens before this returns, while serverReply still
  // exists.
  emit done(serverReply.pushTokens());
  qDebug() << "Push tokens received successfully from pushtoken server";
  deleteLater();
}

}  // namespace push_notification_sender_impl

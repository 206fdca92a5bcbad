/*
 * Keeps the access tokens for APNs and FCM fresh while pushes are on. A periodic timer checks the
 * expiry of the tokens and starts fetchers, whose done signals put the results into m_pushTokens,
 * where the clients read them. Tokens come from the common fetcher, except that Android with
 * custom options gets its FCM token from a fetcher for its own service account. A change of the
 * options discards the tokens and starts the cycle again.
 */
#include "impl/PushTokenManager.h"

#include <QDebug>
#include <QUrl>

#include "Engine.h"
#include "FcmPushTokenFetcher.h"
#include "FcmServiceAccount.h"
#include "GreenTimer.h"
#include "ServerPropertyChangedEngineEvent.h"
#include "ServerPropertyEngine.h"
#include "ServerPropertyWatcher.h"
#include "UtcClock.h"
#include "impl/PushTokensFetcher.h"

namespace push_notification_sender_impl {

namespace {

// Whole seconds from now to the expiry, truncated towards zero; 0 for an invalid expiry.
qint64 secondsLeft(const PushToken &token) {
  if (!token.expiresAt().isValid()) {
    return 0;
  }
  qint64 millisLeft = 0;
  // A subtraction that would overflow counts as expired, which leads to a renewal instead of a
  // wrapped, meaningless time.
  if (qSubOverflow(token.expiresAt().toMSecsSinceEpoch(), currentUtcMillis(), &millisLeft)) {
    return 0;
  }
  // 59999 ms left gives 59, and a token that expired 500 ms ago gives 0; older ones give negative
  // numbers, which also fall below a positive margin.
  return millisLeft / 1000;
}

bool needsRenewal(const PushToken &token) {
  // The comparison is strict: a token with exactly the margin left is kept until a later tick.
  return token.isNull() || secondsLeft(token) < PushTokenManager::kRenewalMarginSeconds;
}

}  // namespace

PushTokenManager::PushTokenManager(Engine *engine, QObject *parent)
    : QObject(parent),
      m_engine(engine),
      m_serviceTimer(new GreenTimer(this)),
      m_fetchTimeoutMillis(PushTokensFetcher::kDefaultTimeoutMillis) {
  connect(m_serviceTimer, &GreenTimer::timeout, this, &PushTokenManager::onServiceTimer);
  auto *watcher =
      new ServerPropertyWatcher(ServerPropertyType::ServerPushNotificationOptions, engine, this);
  connect(watcher, &ServerPropertyWatcher::serverPropertyChanged, this,
          &PushTokenManager::onPushNotificationOptionsChanged);
  // Applies the options already in force at construction; the watcher connected above brings the
  // later changes.
  adjustServiceTimer();
}

void PushTokenManager::setServiceIntervalMillis(qint64 intervalMillis) {
  m_serviceIntervalMillis = intervalMillis;
  // A running timer starts over with the new interval. A stopped one stays stopped, and the stored
  // value is used when pushes are next switched on.
  if (m_serviceTimer->isActive()) {
    m_serviceTimer->start(intervalMillis);
  }
}

void PushTokenManager::adjustServiceTimer() {
  const ServerPushNotificationOptions options =
      m_engine->serverPropertyEngine()->serverPushNotificationOptions();
  if (!options.isPushNotificationsEnabledForAnyPlatform()) {
    m_serviceTimer->stop();
    qDebug() << "Push notifications DISABLED for both Android and IOS.";
    return;
  }
  m_serviceTimer->start(m_serviceIntervalMillis);
  // The periodic timer first fires only after a whole interval, so a zero-delay single shot does
  // the first check from the event loop, once the constructor or change handler has returned. It
  // deletes itself after firing. If pushes are switched off in between, onServiceTimer reads the
  // options anew and does nothing.
  auto *firstTick = new GreenTimer(this);
  firstTick->setSingleShot(true);
  firstTick->setInterval(0);
  connect(firstTick, &GreenTimer::timeout, this, &PushTokenManager::onServiceTimer);
  connect(firstTick, &GreenTimer::timeout, firstTick, &QObject::deleteLater);
  firstTick->start();
  qDebug() << "Push notifications ENABLED for Android and/or for IOS.";
}

void PushTokenManager::onServiceTimer() {
  const ServerPushNotificationOptions options =
      m_engine->serverPropertyEngine()->serverPushNotificationOptions();
  const bool isAndroid = options.isPushNotificationsEnabledForAndroid();
  const bool isIOS = options.isPushNotificationsEnabledForIOS();
  // A token counts only while its platform is on, so a missing APNs token causes no fetch on an
  // Android-only server. One stale token is enough to renew those of both enabled platforms.
  if (!(isIOS && needsRenewal(m_pushTokens.apnsPushToken())) &&
      !(isAndroid && needsRenewal(m_pushTokens.fcmPushToken()))) {
    return;
  }
  const bool isCustomAndroid = isAndroid && options.isUseCustomPushOptionsForAndroid();
  if (isCustomAndroid) {
    startFcmPushTokenFetcher();
  }
  // Custom Android alone skips this fetcher; custom Android with iOS runs both, this one for the
  // APNs token; without custom options this one serves both platforms.
  if ((isAndroid && !isCustomAndroid) || isIOS) {
    auto *fetcher = new PushTokensFetcher(m_engine, this);
    fetcher->setTimeoutMillis(m_fetchTimeoutMillis);
    connect(fetcher, &PushTokensFetcher::done, this, &PushTokenManager::onPushTokensFetcherDone);
    fetcher->start();
  }
}

void PushTokenManager::startFcmPushTokenFetcher() {
  const CustomPushOptionsForAndroid custom = m_engine->serverPropertyEngine()
                                                 ->serverPushNotificationOptions()
                                                 .customPushOptionsForAndroid();
  const FcmServiceAccount account(custom.projectId(), custom.privateKeyId(), custom.privateKey(),
                                  custom.clientEmail(),
                                  QUrl(custom.tokenUri(), QUrl::TolerantMode));
  auto *fetcher = new FcmPushTokenFetcher(account, this);
  fetcher->setTimeoutMillis(m_fetchTimeoutMillis);
  connect(fetcher, &FcmPushTokenFetcher::done, this, &PushTokenManager::onFcmPushTokenFetcherDone);
  fetcher->start();
}

void PushTokenManager::onPushNotificationOptionsChanged(
    const ServerPropertyChangedEngineEvent &event) {
  qDebug().noquote() << event.serverProperty().toServerPushNotificationOptions().toString();
  // Cleared before the timer is adjusted, since the old tokens may belong to another project or
  // account. With none left, the immediate first check finds a renewal due for each enabled
  // platform.
  m_pushTokens = PushTokens();
  adjustServiceTimer();
}

void PushTokenManager::onPushTokensFetcherDone(const PushTokens &pushTokens) {
  qDebug().noquote() << pushTokens.toString();
  const bool isCustomAndroid = m_engine->serverPropertyEngine()
                                   ->serverPushNotificationOptions()
                                   .isUseCustomPushOptionsForAndroid();
  // With custom options the FCM token belongs to the other fetcher, so only the APNs token is
  // taken from this result and the present FCM token stays. The two fetchers can thus finish in
  // either order without overwriting each other.
  m_pushTokens = PushTokens(pushTokens.apnsPushToken(), isCustomAndroid
                                                            ? m_pushTokens.fcmPushToken()
                                                            : pushTokens.fcmPushToken());
}

void PushTokenManager::onFcmPushTokenFetcherDone(const PushToken &fcmPushToken) {
  qDebug().noquote() << fcmPushToken.toString();
  // The counterpart of the merge above: only the FCM token is replaced, and the APNs token is
  // carried over.
  m_pushTokens = PushTokens(m_pushTokens.apnsPushToken(), fcmPushToken);
}

}  // namespace push_notification_sender_impl

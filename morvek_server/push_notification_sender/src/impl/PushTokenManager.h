#pragma once

#include <QObject>
#include <QtGlobal>

#include "PushTokens.h"

class Engine;
class GreenTimer;
class ServerPropertyChangedEngineEvent;

namespace push_notification_sender_impl {

// Keeps the access tokens of FCM and APNs and renews each before it runs out: from the
// push-token service, or for FCM from the administrator's own service account when the custom
// Android options are on. Every change of the push options drops both tokens and, with pushes
// still on, fetches at once. Main thread only.
class PushTokenManager : public QObject {
  Q_OBJECT

 public:
  static constexpr qint64 kDefaultServiceIntervalMillis = 60000;
  // A token with fewer seconds left is renewed.
  static constexpr qint64 kRenewalMarginSeconds = 600;

  PushTokenManager(Engine *engine, QObject *parent);

  // The delivery reaches the push options through it.
  Engine *engine() const { return m_engine; }

  // What the delivery reads at the moment it sends.
  const PushTokens &pushTokens() const { return m_pushTokens; }

  // Tests shorten the tick (a running timer starts anew) and the fetchers' watchdogs.
  void setServiceIntervalMillis(qint64 intervalMillis);
  void setFetchTimeoutMillis(qint64 timeoutMillis) { m_fetchTimeoutMillis = timeoutMillis; }

  // Starts or stops the renewal as the push options say; when on, the first tick follows on
  // the next turn of the timers.
  void adjustServiceTimer();
  // Starts the fetches a missing or running-out token needs.
  void onServiceTimer();
  void startFcmPushTokenFetcher();
  void onPushNotificationOptionsChanged(const ServerPropertyChangedEngineEvent &event);
  void onPushTokensFetcherDone(const PushTokens &pushTokens);
  void onFcmPushTokenFetcherDone(const PushToken &fcmPushToken);

 private:
  Engine *m_engine;
  GreenTimer *m_serviceTimer;
  PushTokens m_pushTokens;
  qint64 m_serviceIntervalMillis = kDefaultServiceIntervalMillis;
  qint64 m_fetchTimeoutMillis;
};

}  // namespace push_notification_sender_impl

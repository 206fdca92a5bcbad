#pragma once

#include <QObject>
#include <QtGlobal>

#include "PushTokens.h"

class Engine;
class QNetworkReply;

namespace push_notification_sender_impl {

// One request to the push-token service. Reports a usable reply with `done` and deletes
// itself; a failed request is only logged, and a request without an answer is dropped
// silently when the watchdog deletes the fetcher.
class PushTokensFetcher : public QObject {
  Q_OBJECT

 public:
  static constexpr qint64 kDefaultTimeoutMillis = 1500;
  static constexpr const char *kPath = "/pushtoken/api/v1/push_tokens";

  PushTokensFetcher(Engine *engine, QObject *parent);

  // Before start; tests shorten it.
  void setTimeoutMillis(qint64 timeoutMillis) { m_timeoutMillis = timeoutMillis; }

  void start();

 signals:
  // The reply's tokens, null where it carried none. Not emitted for a reply that does not
  // parse or that reports an error, so the tokens in use stay.
  void done(const PushTokens &pushTokens);

 private:
  void onTokensReplyFinished(QNetworkReply *reply);

  Engine *m_engine;
  qint64 m_timeoutMillis = kDefaultTimeoutMillis;
};

}  // namespace push_notification_sender_impl

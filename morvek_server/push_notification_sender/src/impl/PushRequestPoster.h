#pragma once

#include <QList>
#include <QObject>
#include <QSslError>
#include <QString>

class QJsonObject;
class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

namespace push_notification_sender_impl {

// Sends every push request of the sender over one network access manager, FCM and APNs alike, and
// logs the failures; nobody hears of success. Owned by the sender, so it goes before the
// application does. Main thread only.
class PushRequestPoster : public QObject {
  Q_OBJECT

 public:
  // A push peer that sends nothing for this long loses the request, so that it cannot hold the
  // connections that later pushes to the same host need.
  static constexpr int kDefaultTransferTimeoutMillis = 30000;

  explicit PushRequestPoster(QObject *parent);

  // The object goes as indented JSON, exactly once: a peer that drops the connection before it
  // answers gets no second copy, since it may have delivered the first. The reply lives until it
  // has finished.
  void post(const QNetworkRequest &request, const QJsonObject &object);

  QNetworkAccessManager *networkAccessManager() const { return m_networkAccessManager; }
  // For the requests posted afterwards.
  void setTransferTimeoutMillis(int millis) { m_transferTimeoutMillis = millis; }

  // The text with every device token of an APNs URL cut to its first 6 characters and "...".
  static QString withoutDeviceTokens(const QString &text);

 private:
  void onNetworkReplyFinished(QNetworkReply *reply);
  // TLS errors are logged, never ignored: the request fails.
  void onSslErrors(const QList<QSslError> &errors);

  QNetworkAccessManager *m_networkAccessManager;
  int m_transferTimeoutMillis = kDefaultTransferTimeoutMillis;
};

}  // namespace push_notification_sender_impl

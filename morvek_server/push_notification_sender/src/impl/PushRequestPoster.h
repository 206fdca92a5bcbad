#pragma once

#include <QList>
#include <QObject>
#include <QSslError>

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
  explicit PushRequestPoster(QObject *parent);

  // The object goes as indented JSON. The reply lives until it has finished.
  void post(const QNetworkRequest &request, const QJsonObject &object);

  QNetworkAccessManager *networkAccessManager() const { return m_networkAccessManager; }

 private:
  void onNetworkReplyFinished(QNetworkReply *reply);
  // TLS errors are logged, never ignored: the request fails.
  void onSslErrors(const QList<QSslError> &errors);

  QNetworkAccessManager *m_networkAccessManager;
};

}  // namespace push_notification_sender_impl

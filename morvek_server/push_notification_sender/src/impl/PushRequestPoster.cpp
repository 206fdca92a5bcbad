#include "impl/PushRequestPoster.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "SslErrorText.h"

namespace push_notification_sender_impl {

PushRequestPoster::PushRequestPoster(QObject *parent)
    : QObject(parent), m_networkAccessManager(new QNetworkAccessManager(this)) {
  m_networkAccessManager->setAutoDeleteReplies(true);
}

void PushRequestPoster::post(const QNetworkRequest &request, const QJsonObject &object) {
  QNetworkReply *reply =
      m_networkAccessManager->post(request, QJsonDocument(object).toJson(QJsonDocument::Indented));
  connect(reply, &QNetworkReply::sslErrors, this, &PushRequestPoster::onSslErrors);
  connect(reply, &QNetworkReply::finished, this, [this, reply] { onNetworkReplyFinished(reply); });
}

void PushRequestPoster::onNetworkReplyFinished(QNetworkReply *reply) {
  if (reply->error() == QNetworkReply::NoError) {
    return;
  }
  qWarning() << "Cannot send push notification:" << reply->errorString() << ";" << reply->readAll();
}

void PushRequestPoster::onSslErrors(const QList<QSslError> &errors) {
  qCritical().noquote() << sslErrorsToString(errors);
}

}  // namespace push_notification_sender_impl

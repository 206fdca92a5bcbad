#include "impl/PushRequestPoster.h"

#include <QDebug>
#include <QIODevice>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <cstring>
#include <utility>

#include "SslErrorText.h"

namespace push_notification_sender_impl {

namespace {

// A request body that cannot be rewound. Qt's HTTP layer sends a request again on a new
// connection when the peer closes the old one before answering, which would give the device the
// same push twice; it needs to rewind the body for that, and fails the request instead when it
// cannot.
class OneShotBody : public QIODevice {
 public:
  OneShotBody(QByteArray bytes, QObject *parent) : QIODevice(parent), m_bytes(std::move(bytes)) {
    open(QIODevice::ReadOnly);
  }

  bool isSequential() const override { return true; }
  bool reset() override { return false; }
  qint64 bytesAvailable() const override {
    return m_bytes.size() - m_position + QIODevice::bytesAvailable();
  }

 protected:
  qint64 readData(char *data, qint64 maxSize) override {
    const qint64 count = qMin(maxSize, m_bytes.size() - m_position);
    std::memcpy(data, m_bytes.constData() + m_position, count);
    m_position += count;
    return count;
  }
  qint64 writeData(const char *, qint64) override { return -1; }

 private:
  const QByteArray m_bytes;
  qint64 m_position = 0;
};

}  // namespace

PushRequestPoster::PushRequestPoster(QObject *parent)
    : QObject(parent), m_networkAccessManager(new QNetworkAccessManager(this)) {
  m_networkAccessManager->setAutoDeleteReplies(true);
}

void PushRequestPoster::post(const QNetworkRequest &request, const QJsonObject &object) {
  const QByteArray bytes = QJsonDocument(object).toJson(QJsonDocument::Indented);
  QNetworkRequest oneShot = request;
  oneShot.setTransferTimeout(m_transferTimeoutMillis);
  // Unbuffered, so that the body Qt holds is the one that cannot be rewound; Qt streams such a
  // body only when it knows its length.
  oneShot.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
  oneShot.setHeader(QNetworkRequest::ContentLengthHeader, bytes.size());
  auto *body = new OneShotBody(bytes, nullptr);
  QNetworkReply *reply = m_networkAccessManager->post(oneShot, body);
  body->setParent(reply);
  connect(reply, &QNetworkReply::sslErrors, this, &PushRequestPoster::onSslErrors);
  connect(reply, &QNetworkReply::finished, this, [this, reply] { onNetworkReplyFinished(reply); });
}

QString PushRequestPoster::withoutDeviceTokens(const QString &text) {
  // The token is the path segment after "/device/", up to the end of the URL.
  static const QRegularExpression kToken(QStringLiteral(R"((/device/)([^\s/?#"']+))"));
  QString result;
  qsizetype end = 0;
  for (QRegularExpressionMatchIterator it = kToken.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    result.append(QStringView(text).mid(end, match.capturedStart(2) - end));
    result.append(match.capturedView(2).left(6));
    result.append(QStringLiteral("..."));
    end = match.capturedEnd(2);
  }
  result.append(QStringView(text).mid(end));
  return result;
}

void PushRequestPoster::onNetworkReplyFinished(QNetworkReply *reply) {
  if (reply->error() == QNetworkReply::NoError) {
    return;
  }
  // Only the transfer time-out aborts a push; Qt calls that "Operation canceled".
  const QString errorText =
      reply->error() == QNetworkReply::OperationCanceledError
          ? QStringLiteral("No answer within %1 ms").arg(reply->request().transferTimeout())
          : withoutDeviceTokens(reply->errorString());
  // An aborted reply is closed and has no body to read.
  qWarning() << "Cannot send push notification:" << errorText << ";"
             << (reply->isOpen() ? reply->readAll() : QByteArray());
}

void PushRequestPoster::onSslErrors(const QList<QSslError> &errors) {
  qCritical().noquote() << sslErrorsToString(errors);
}

}  // namespace push_notification_sender_impl

#pragma once

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSettings>
#include <memory>

#include "FcmPushTokenFetcher.h"
#include "PushEngineFixture.h"
#include "PushServiceSettings.h"
#include "UserEngine.h"
#include "MonotonicClock.h"
#include "UtcClock.h"
#include "WaitUntil.h"
#include "impl/PushNotificationSenderImpl.h"
#include "impl/PushRequestPoster.h"
#include "impl/PushTokenManager.h"
#include "impl/PushTokensFetcher.h"
#include "impl/TextMessagePushQueue.h"
#include "support/HttpsStub.h"
#include "support/TestKeys.h"

namespace push_notification_sender_test {

inline constexpr qint64 kNow = 1800000000000;
inline const QByteArray kServerId = QByteArray::fromHex("0aff");
inline const QByteArray kKey =
    QByteArray::fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
inline const QString kServicePath =
    QString::fromLatin1(push_notification_sender_impl::PushTokensFetcher::kPath);
inline const QString kFcmPath = QStringLiteral("/v1/projects/morvek-messenger/messages:send");

// A push-token service reply with both tokens, good for two hours.
inline QJsonObject tokensReply() {
  return push_test::HttpsStub::reply(
      200, QStringLiteral(R"({"tokens":{"apns":{"access_token":"apns-1","expiration_time":%1},)"
                          R"("fcm":{"access_token":"fcm-1","expiration_time":%1}}})")
               .arg(kNow / 1000 + 7200)
               .toUtf8());
}

inline PushNotificationTarget targetOf(ClientType clientType, const QByteArray &key = QByteArray(),
                                       bool isProduction = true) {
  return PushNotificationTarget(kServerId, 7, clientType, QStringLiteral("dev-token"),
                                QStringLiteral("voip-token"), isProduction, key);
}

inline QJsonObject jsonOf(const QByteArray &bytes) {
  return QJsonDocument::fromJson(bytes).object();
}

inline std::string compact(const QJsonObject &object) {
  return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

// Decrypts an extra as a device does, with Python's cryptography: AES-256-CTR whose counter block
// is the leading 16 bytes. Empty when the text is no Base64 of more than the IV.
inline QByteArray decryptExtra(const QString &base64, const QByteArray &key) {
  return push_test::runTool(
      QStringLiteral("/usr/bin/python3"),
      {QStringLiteral("-c"),
       QStringLiteral("import base64, sys\n"
                      "from cryptography.hazmat.primitives.ciphers import Cipher, "
                      "algorithms, modes\n"
                      "data = base64.b64decode(sys.argv[1], validate=True)\n"
                      "if len(data) > 16:\n"
                      "    d = Cipher(algorithms.AES(bytes.fromhex(sys.argv[2])), "
                      "modes.CTR(data[:16])).decryptor()\n"
                      "    sys.stdout.buffer.write(d.update(data[16:]) + d.finalize())\n"),
       base64, QString::fromLatin1(key.toHex())});
}

// A sender as the server builds it, its push services pointed at local stubs; the clock is fixed,
// so the queue's delay passes only when a test moves it.
class PushDeliveryTest : public PushEngineTest {
 protected:
  // User 3, "ann", sends the pushes that name a known user.
  void SetUp() override {
    PushEngineTest::SetUp();
    m_engine->userEngine()->createUser(
        User(3, "ann", "hash", UserStatus::Active, false, UserProperties(), 1000, 1000));
  }

  void TearDown() override {
    m_sender.reset();
    PushEngineTest::TearDown();
  }

  static void setSetting(const char *key, const QString &value) {
    QSettings().setValue(QLatin1StringView(key), value);
  }

  // Starts the sender with the push-token service at `tokenService` and waits for its first fetch
  // to end.
  bool startSender(push_test::HttpsStub &tokenService) {
    setSetting(PushServiceSettings::kPushTokenServiceEndpointKey, tokenService.baseUrl());
    m_sender.reset(static_cast<push_notification_sender_impl::PushNotificationSenderImpl *>(
        PushNotificationSender::create(m_engine.get(), nullptr)));
    return test_support::waitUntil(
        [&] { return tokenService.requestCount() > 0 && !isFetching(); });
  }

  // The stub serves the push-token service, FCM and the APNs production endpoint.
  bool startWith(push_test::HttpsStub &stub) {
    if (!stub.isRunning()) {
      return false;
    }
    stub.trustCa();
    setSetting(PushServiceSettings::kFcmEndpointKey, stub.baseUrl());
    setSetting(PushServiceSettings::kApnsProductionEndpointKey, stub.baseUrl());
    return startSender(stub);
  }

  // True while the token manager waits for a token.
  bool isFetching() const {
    QObject *manager = m_sender->pushTokenManager();
    return !manager->findChildren<push_notification_sender_impl::PushTokensFetcher *>().isEmpty() ||
           !manager->findChildren<FcmPushTokenFetcher *>().isEmpty();
  }

  push_notification_sender_impl::TextMessagePushQueue *queue() const {
    return m_sender->textMessagePushQueue();
  }

  // True while a push request has not finished.
  bool isPosting() const {
    return !m_sender->pushRequestPoster()
                ->networkAccessManager()
                ->findChildren<QNetworkReply *>()
                .isEmpty();
  }

  // The requests to `path` once `count` have come and nothing is posting any more; empty when a
  // different number came.
  QList<push_test::StubRequest> settle(push_test::HttpsStub &stub, const QString &path,
                                       qsizetype count) {
    const auto requestsTo = [&] {
      QList<push_test::StubRequest> found;
      for (const push_test::StubRequest &request : stub.requests()) {
        if (request.path == path) {
          found.append(request);
        }
      }
      return found;
    };
    if (!test_support::waitUntil([&] { return requestsTo().size() >= count && !isPosting(); },
                                 60000)) {
      return {};
    }
    const QList<push_test::StubRequest> found = requestsTo();
    return found.size() == count ? found : QList<push_test::StubRequest>();
  }

  // Token expiry and signed times follow the wall clock, push delays the monotonic one; the
  // tests move both together.
  struct FixedClocks {
    explicit FixedClocks(qint64 millis) : wall(millis), monotonic(millis) {}
    void set(qint64 millis) {
      wall.set(millis);
      monotonic.set(millis);
    }
    FixedUtcClock wall;
    FixedMonotonicClock monotonic;
  };
  FixedClocks m_clock{kNow};
  push_test::SslDefaultsGuard m_sslDefaults;
  std::unique_ptr<push_notification_sender_impl::PushNotificationSenderImpl> m_sender;
};

}  // namespace push_notification_sender_test

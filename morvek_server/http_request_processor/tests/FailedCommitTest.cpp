/*
 * Makes SQLite refuse commits while requests from a native client and a web client are under way,
 * then checks what the senders are answered and what a second user gets to see. The second user
 * listens in two ways, over a native connection and over a WebSocket event channel, both opened
 * before the first write so that they witness the whole sequence. The test runs in three phases, a
 * stored write, a batch of failed ones and two stored ones, and at the end compares the events
 * received with the ids stored.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QWebSocket>

#include "Engine.h"
#include "LogCapture.h"
#include "NativeTestClient.h"
#include "TextMessageEngine.h"
#include "TurnCommitGate.h"
#include "WebApiTestSupport.h"
#include "text_message/create/CreateTextMessageRequest.h"
#include "text_message/create/CreateTextMessageResponse.h"
#include "text_message/create/TextMessageCreatedEvent.h"

namespace {

using client_server_protocol::CreateTextMessageRequest;
using client_server_protocol::CreateTextMessageResponse;
using client_server_protocol::NetworkMessageType;
using client_server_protocol::TextMessageCreatedEvent;
using test_support::NativeTestClient;
using test_support::waitUntil;
using web_api_test::CurlAnswer;

// The event channel of one web session, read in this process.
class EventChannel {
 public:
  EventChannel(quint16 port, const QByteArray &userSessionId) {
    // Connected before the socket is opened, so no frame can arrive unheard. Ids are appended in
    // order of arrival, which the final comparison depends on.
    QObject::connect(&m_socket, &QWebSocket::textMessageReceived, [this](const QString &text) {
      const QJsonObject frame = QJsonDocument::fromJson(text.toUtf8()).object();
      // Frames of other types are skipped; a frame of this type may carry several messages.
      if (frame.value(QStringLiteral("type")).toString() == QLatin1String("TextMessagesCreated")) {
        for (const QJsonValue &message :
             frame.value(QStringLiteral("data")).toObject().value(QStringLiteral("messages")).toArray()) {
          m_createdIds.append(message.toObject().value(QStringLiteral("messageId")).toInteger());
        }
      }
    });
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    // The server is reached on the loopback address, and the handshake must not depend on who
    // issued its certificate.
    ssl.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_socket.setSslConfiguration(ssl);
    QNetworkRequest request(QUrl(QStringLiteral("wss://127.0.0.1:%1/api/v1/events").arg(port)));
    request.setRawHeader("Cookie", "MorvekUserSessionId=" + userSessionId.toHex());
    // Returns before the connection is made, hence waitForOpen(), which callers need before they
    // trigger any event they want to see.
    m_socket.open(request);
  }

  bool waitForOpen() {
    return waitUntil([this] { return m_socket.state() == QAbstractSocket::ConnectedState; });
  }
  const QList<qint64> &createdIds() const { return m_createdIds; }

 private:
  QWebSocket m_socket;
  QList<qint64> m_createdIds;
};

// Alice writes in room 10 natively and over the web API; Bob watches it natively and on the
// event channel. The COMMIT seam is a commit hook that refuses, as a full disk does.
class FailedCommitTest : public web_api_test::WebApiFixture {
 protected:
  void SetUp() override {
    WebApiFixture::SetUp();
    // Hands the messages arriving at the server to the processor, which is how the native requests
    // below get handled.
    QObject::connect(server(), &MorvekServer::networkMessage, networkMessageProcessor(),
                     &NetworkMessageProcessor::onNetworkMessage);
    addUserWithPassword(1, QStringLiteral("alice"), QStringLiteral("alice-secret"));
    addUserWithPassword(2, QStringLiteral("bob"), QStringLiteral("bob-secret"));
    addRoom(10);
    addMember(1, 10);
    addMember(2, 10);
  }

  // The setting stays in force for every commit on this connection until it is called again with
  // false.
  void setCommitsFail(bool isFailing) {
    int (*refuse)(void *) = [](void *) { return 1; };
    sqlite3_commit_hook(m_sqliteStorage->sqliteDatabase().sqliteConnection(),
                        isFailing ? refuse : nullptr, nullptr);
  }

  // Only sends, without waiting, so several requests can be outstanding at once. The returned id
  // is what answerTo() later finds the answer by.
  static qint32 sendCreate(NativeTestClient *client, const QString &text) {
    const qint32 requestId = client->nextRequestId();
    client->send(CreateTextMessageRequest(requestId, 10, 0, TextMessageType::Regular,
                                          TextMarkupType::TextPlain, text, QByteArray()));
    return requestId;
  }

  // Searches all messages received so far on each poll, so an answer that came before the call, or
  // among answers to other requests, is still found. Gives null if none turns up in time, which
  // callers must check before using it.
  static QSharedPointer<CreateTextMessageResponse> answerTo(NativeTestClient *client,
                                                            qint32 requestId) {
    QSharedPointer<CreateTextMessageResponse> found;
    waitUntil([&] {
      for (const auto &message : client->receivedMessages()) {
        const auto response = message.dynamicCast<CreateTextMessageResponse>();
        if (!response.isNull() && response->requestId() == requestId) {
          found = response;
          return true;
        }
      }
      return false;
    });
    return found;
  }

  static QList<qint64> createdEventIds(const NativeTestClient &client) {
    QList<qint64> ids;
    for (const auto &message : client.receivedMessages()) {
      if (const auto event = message.dynamicCast<TextMessageCreatedEvent>()) {
        ids.append(event->textMessage().textMessageId());
      }
    }
    return ids;
  }

  // The content goes into the JSON text as it is, without escaping, so it must not contain quotes
  // or backslashes.
  CurlAnswer postAsAlice(const QByteArray &content) {
    return curl(QStringLiteral("/api/v1/rooms/10/messages"),
                {QStringLiteral("-X"), QStringLiteral("POST"), QStringLiteral("--data-binary"),
                 QStringLiteral(R"({"content": "%1"})").arg(QString::fromUtf8(content)),
                 QStringLiteral("-H"),
                 QStringLiteral("Authorization: ") +
                     web_api_test::basicAuthorization(QStringLiteral("alice"),
                                                      QStringLiteral("alice-secret"))});
  }
};

// Nothing of a turn whose COMMIT failed is told as stored: every native answer carries the
// failed write's error, the web API answers 500, and no event of it reaches anybody. Once
// commits succeed again writes are stored without a restart, with ids past those of the failed
// turns.
TEST_F(FailedCommitTest, EveryWaitingRequestIsToldOfTheFailureAndNothingOfTheTurnGoesOut) {
  NativeTestClient alice;
  ASSERT_NE(logIn(&alice, 1), nullptr);
  NativeTestClient bob;
  ASSERT_NE(logIn(&bob, 2), nullptr);
  EventChannel bobsChannel(server()->listenerEndpoint().port(),
                           createUserSession(2, ClientType::Web)->userSessionId());
  ASSERT_TRUE(bobsChannel.waitForOpen());

  // A write that succeeds first shows that the path works and gives the id the later ones are
  // measured against.
  const auto first = answerTo(&alice, sendCreate(&alice, QStringLiteral("first")));
  ASSERT_NE(first, nullptr);
  ASSERT_FALSE(first->error().isError());
  const qint64 firstId = first->createdTextMessageId();

  test_support::LogCapture log;
  setCommitsFail(true);
  QList<qint32> failedRequests;
  // The answers are not awaited here, so these requests can still be waiting when the web request
  // joins them.
  for (int i = 0; i < 3; ++i) {
    failedRequests.append(sendCreate(&alice, QStringLiteral("lost %1").arg(i)));
  }
  const CurlAnswer posted = postAsAlice("lost over the web");
  EXPECT_EQ(posted.status, 500) << posted.body.constData();
  EXPECT_EQ(posted.json().value(QStringLiteral("errorText")).toString(),
            QLatin1String(TurnCommitGate::kWriteFailedText));
  for (const qint32 requestId : failedRequests) {
    SCOPED_TRACE(requestId);
    const auto answer = answerTo(&alice, requestId);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->error().errorText(), QLatin1String(TurnCommitGate::kWriteFailedText));
    // A failed write must not report an id, not even the one it was given before the rollback.
    EXPECT_EQ(answer->createdTextMessageId(), -1);
  }
  int commitFailureLines = 0;
  for (const QString &line : log.texts(QtCriticalMsg)) {
    // The comparison adds 1 for a matching line and 0 otherwise.
    commitFailureLines +=
        line.startsWith(QLatin1String("Storage write failed; the turn's writes are rolled back"));
  }
  // Four writes failed, three native and one from the web, but a single line is expected, so
  // logging once per request would fail here.
  EXPECT_EQ(commitFailureLines, 1) << log.texts().join('\n').toStdString();

  setCommitsFail(false);
  const auto recovered = answerTo(&alice, sendCreate(&alice, QStringLiteral("recovered")));
  ASSERT_NE(recovered, nullptr);
  ASSERT_FALSE(recovered->error().isError());
  // Four ids went to the failed writes.
  EXPECT_GT(recovered->createdTextMessageId(), firstId + 4);
  const CurlAnswer postedAgain = postAsAlice("stored over the web");
  EXPECT_EQ(postedAgain.status, 200) << postedAgain.body.constData();
  // The id is taken from storage: the message just posted is the newest top-level one in the room.
  const qint64 webId = engine()->textMessageEngine()->lastTopLevelTextMessageByRoomId(10).textMessageId();
  EXPECT_GT(webId, recovered->createdTextMessageId());

  // Order per connection holds, so once the last event is in, any of a failed turn would be too.
  const QList<qint64> stored{firstId, recovered->createdTextMessageId(), webId};
  ASSERT_TRUE(waitUntil([&] { return createdEventIds(bob).size() >= 3; }));
  // The wait above ends at three or more events, and this exact comparison then rejects an extra
  // id from a failed write as well as a wrong order.
  EXPECT_EQ(createdEventIds(bob), stored);
  ASSERT_TRUE(waitUntil([&] { return bobsChannel.createdIds().size() >= 3; }));
  EXPECT_EQ(bobsChannel.createdIds(), stored);
  // Storage must agree with the events: three messages stored, none left behind by the four failed
  // writes.
  EXPECT_EQ(engine()->textMessageEngine()->textMessageCount(), 3);
}

}  // namespace

#pragma once

#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QPointer>
#include <memory>
#include <vector>

#include "DataSyncRequiredEventSender.h"
#include "Engine.h"
#include "MorvekServerFixture.h"
#include "RecordingPushNotificationSender.h"
#include "RoomDao.h"
#include "RoomEngine.h"
#include "UdpCryptKeyChangedEvent.h"
#include "UserDao.h"
#include "UserEngine.h"

namespace morvek_server_core_test {

// One logged-in client: its session, its connection on the server side and the native client
// at the other end. A pointer turns null when its object is gone.
struct TestClient {
  QPointer<UserSession> session;
  QPointer<TcpConnection> connection;
  std::unique_ptr<test_support::NativeTestClient> client;
  // Messages received before this index no longer count.
  qsizetype from = 0;

  // The messages of one type received since the last forget, in the order received.
  template <typename Message>
  QList<Message> received(client_server_protocol::NetworkMessageType type) const {
    QList<Message> result;
    const auto messages = client->receivedMessages();
    for (qsizetype i = from; i < messages.size(); ++i) {
      if (messages.at(i) != nullptr && messages.at(i)->type() == type) {
        result.append(static_cast<const Message &>(*messages.at(i)));
      }
    }
    return result;
  }
  qsizetype count(client_server_protocol::NetworkMessageType type) const {
    qsizetype result = 0;
    const auto messages = client->receivedMessages();
    for (qsizetype i = from; i < messages.size(); ++i) {
      result += messages.at(i) != nullptr && messages.at(i)->type() == type ? 1 : 0;
    }
    return result;
  }
  void forget() { from = client->receivedPayloads().size(); }
};

// The session fixture with a recording push sender and clients that remember what they got.
// Users and rooms made here go straight into storage and raise no engine events.
class EventFanOutTest : public MorvekServerFixture {
 protected:
  void SetUp() override {
    MorvekServerFixture::SetUp();
    installPushSender();
  }

  void TearDown() override {
    m_clients.clear();
    MorvekServerFixture::TearDown();
  }

  // Drops every client and builds a new server over the same database.
  void restartServer() {
    m_clients.clear();
    startServer(MorvekServerArgs());
    installPushSender();
  }

  UserSessionPool *pool() const { return userSessionPool(); }

  void addRoom(qint64 roomId, const QList<qint64> &memberIds,
               const RoomProperties &properties = RoomProperties()) {
    m_storage->roomDao()->insertOrReplaceRoom(Room(roomId, RoomType::Public,
                                                   QStringLiteral("room%1").arg(roomId),
                                                   properties, 1000, 1000));
    for (const qint64 userId : memberIds) {
      addMember(userId, roomId);
    }
  }

  // A new session of the user; with isConnected a native client bound to it as a login binds
  // it, and with isHandshaken the connection counts as past its handshake.
  TestClient &login(qint64 userId, ClientType clientType = ClientType::Windows,
                    const QString &deviceToken = QString(), bool isConnected = true,
                    bool isHandshaken = true) {
    auto testClient = std::make_unique<TestClient>();
    testClient->client = std::make_unique<test_support::NativeTestClient>();
    if (isConnected) {
      testClient->connection = connectClient(testClient->client.get());
    }
    testClient->session = createUserSession(userId, clientType, deviceToken);
    if (testClient->connection != nullptr) {
      if (isHandshaken) {
        bindConnection(testClient->connection, testClient->session);
      } else {
        testClient->connection->setUserSessionId(testClient->session->userSessionId());
      }
    }
    m_clients.push_back(std::move(testClient));
    return *m_clients.back();
  }

  // Everything the server sent to the client before this call has arrived once this returns:
  // one connection keeps the order of its messages.
  void flush(TestClient &testClient) {
    ASSERT_NE(testClient.connection, nullptr);
    const QByteArray marker = "marker" + QByteArray::number(++m_markerCount);
    const qsizetype before = testClient.client->receivedPayloads().size();
    testClient.connection->sendToClient(client_server_protocol::UdpCryptKeyChangedEvent(marker));
    EXPECT_TRUE(test_support::waitUntil([&] {
      const auto messages = testClient.client->receivedMessages();
      for (qsizetype i = before; i < messages.size(); ++i) {
        const auto &message = messages.at(i);
        if (message != nullptr &&
            message->type() == client_server_protocol::NetworkMessageType::UdpCryptKeyChangedEvent &&
            static_cast<const client_server_protocol::UdpCryptKeyChangedEvent &>(*message)
                    .udpCryptKey() == marker) {
          return true;
        }
      }
      return false;
    }));
  }

  // Lets the deferred reactions run (zero-delay timers, a gathered data sync), then flushes
  // every connected client.
  void flushAll() {
    QCoreApplication::processEvents();
    auto *sender = m_server->findChild<DataSyncRequiredEventSender *>();
    EXPECT_TRUE(test_support::waitUntil([&] { return !sender->isPending(); }));
    for (auto &testClient : m_clients) {
      if (testClient->connection != nullptr) {
        flush(*testClient);
      }
    }
  }

  // Lets everything sent so far arrive, then forgets it.
  void forgetReceived() {
    flushAll();
    for (auto &testClient : m_clients) {
      testClient->forget();
    }
  }

  RecordingPushNotificationSender *m_pushes = nullptr;
  std::vector<std::unique_ptr<TestClient>> m_clients;
  int m_markerCount = 0;

 private:
  // Also lets the preserver's restore run: it waits for the first turn of the event loop.
  void installPushSender() {
    m_pushes = new RecordingPushNotificationSender;
    m_server->setPushNotificationSender(m_pushes);
    QCoreApplication::processEvents();
  }
};

}  // namespace morvek_server_core_test

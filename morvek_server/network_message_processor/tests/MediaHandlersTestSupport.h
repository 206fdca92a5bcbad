#pragma once

// Logged-in sessions with collected connections, the relays called as the processor calls them,
// and a recording push sender, for the tests of the media, intercom, nudge and call handlers.

#include <QList>
#include <QSharedPointer>

#include "FlatSet.h"
#include "RecordingPushNotificationSender.h"
#include "RequestHandlerTestSupport.h"
#include "UserIntercomSummary.h"

namespace network_message_processor_test {

class MediaHandlersFixture : public ServerTestFixture {
 protected:
  struct Client {
    UserSession *session = nullptr;
    TcpConnection *connection = nullptr;
  };

  void SetUp() override {
    ServerTestFixture::SetUp();
    m_pushes = new morvek_server_core_test::RecordingPushNotificationSender();
    server()->setPushNotificationSender(m_pushes);
  }

  // A new session of the user with one connection bound to it, past the handshake.
  Client logIn(qint64 userId, ClientType clientType = ClientType::Windows) {
    Client client;
    client.session = createUserSession(userId, clientType);
    client.connection = addConnection(client.session);
    return client;
  }

  TcpConnection *addConnection(UserSession *session) {
    return openConnection(session->userSessionId());
  }

  // A mobile session kept for push only: no connection, a device token.
  UserSession *pushOnlySession(qint64 userId, ClientType clientType, const QString &deviceToken) {
    return createUserSession(userId, clientType, deviceToken);
  }

  static void setSummary(UserSession *session, const QList<qint64> &watchVideoIn,
                         const QList<qint64> &streamVideoTo) {
    session->setUserIntercomSummary(UserIntercomSummary(session->userId(), {}, {},
                                                        FlatSet<qint64>(watchVideoIn),
                                                        FlatSet<qint64>(streamVideoTo)));
  }

  // The messages of that class sent to the connection, in order.
  template <typename M>
  QList<M> sentOf(TcpConnection *connection) const {
    QList<M> result;
    for (const QSharedPointer<client_server_protocol::NetworkMessage> &message :
         sentTo(connection)) {
      if (const auto *typed = dynamic_cast<const M *>(message.data())) {
        result.append(*typed);
      }
    }
    return result;
  }

  // Runs the handler as the processor would for the client's connection and session.
  template <typename Handler, typename Request>
  std::unique_ptr<HandlerRun> run(const Request &request, const Client &client) {
    return std::make_unique<HandlerRun>(createHandler<Handler>(
        request, server(), client.session->userId(), client.connection->id(),
        client.session->userSessionId()));
  }

  morvek_server_core_test::RecordingPushNotificationSender *m_pushes = nullptr;
};

}  // namespace network_message_processor_test

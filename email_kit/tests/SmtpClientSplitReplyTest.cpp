// The client's reply reader over a real socket, fed by a peer that writes its replies cut as
// networks cut them: every cut gives what one write gives, and a second client is served while
// the first one's reply is incomplete.
#include <gmock/gmock.h>

#include <QTcpSocket>
#include <functional>
#include <memory>

#include "LogCapture.h"
#include "MailTestSupport.h"
#include "ScriptedPeer.h"
#include "SmtpClient.h"
#include "SplitDelivery.h"
#include "UtcClock.h"
#include "WaitUntil.h"
#include "impl/SmtpMailSender.h"

namespace {

const QByteArray kQuit = "QUIT\r\n";

SmtpClientConfig plainConfig(quint16 port) {
  return SmtpClientConfig(SmtpConnectionMode::Smtp, QStringLiteral("127.0.0.1"), port,
                          QStringLiteral("mailer"), QStringLiteral("secret"), true);
}

// One mail's conversation, from the greeting to the reply to its content.
QList<split_delivery::Exchange> exchanges(const EmailMessage &message) {
  const QByteArray authPlain =
      "AUTH PLAIN " + (QByteArray(1, '\0') + "mailer" + QByteArray(1, '\0') + "secret").toBase64() +
      "\r\n";
  return {
      {"", "220 mail.example.test ESMTP ready\r\n"},
      {"EHLO 127.0.0.1\r\n",
       "250-mail.example.test greets 127.0.0.1\r\n250-SIZE 10240000\r\n250-8BITMIME\r\n"
       "250 AUTH LOGIN PLAIN\r\n"},
      {authPlain, "235 2.7.0 accepted\r\n"},
      {"MAIL FROM: <" + message.sender().address().toLatin1() + ">\r\n", "250 2.1.0 sender ok\r\n"},
      {"RCPT TO: <" + message.recipients().first().address().toLatin1() + ">\r\n",
       "250 2.1.5 recipient ok\r\n"},
      {"DATA\r\n", "354 end data with <CR><LF>.<CR><LF>\r\n"},
      {email_kit_impl::SmtpMailSender::composeContent(message, QByteArray()),
       "250 2.0.0 queued as 1\r\n"},
  };
}

TEST(SmtpClientSplitReplyTest, OneMailsRepliesGiveOneOutcomeInEveryDelivery) {
  const FixedUtcClock clock(1740989107000);
  const EmailMessage mail = email_kit_test::numberedMail(1);
  test_support::LogCapture log;
  split_delivery::ScriptedPeer peer(exchanges(mail));
  ASSERT_TRUE(peer.isListening());
  QByteArray stream;
  QByteArray commands;
  QList<qsizetype> replyStarts;
  for (const split_delivery::Exchange &exchange : exchanges(mail)) {
    replyStarts.append(stream.size());
    stream += exchange.answer;
    commands += exchange.request;
  }
  replyStarts.append(stream.size());
  // The header is the greeting's reply code: until its separator comes the reader cannot know
  // whether the line is the reply's last.
  const qsizetype headerSize = 3;
  const QList<email_kit_test::Finished> sent{{"tag", SmtpClientError::NoError}};

  for (const split_delivery::Delivery &delivery :
       split_delivery::deliveries(stream.size(), headerSize)) {
    SCOPED_TRACE(delivery.name.toStdString());
    peer.leaveNextConnectionToTest();
    email_kit_test::RecordingClient first(plainConfig(peer.port()));
    ASSERT_TRUE(first.client->send(mail, QStringLiteral("tag")));
    ASSERT_TRUE(test_support::waitUntil([&] { return peer.socketLeftToTest() != nullptr; }));
    QTcpSocket *socket = peer.socketLeftToTest();

    std::unique_ptr<email_kit_test::RecordingClient> second;
    const auto serveSecond = [&] {
      second = std::make_unique<email_kit_test::RecordingClient>(plainConfig(peer.port()));
      ASSERT_TRUE(second->client->send(mail, QStringLiteral("tag")));
      ASSERT_TRUE(test_support::waitUntil([&] { return !second->finished.isEmpty(); }));
      EXPECT_EQ(second->finished, sent);
      EXPECT_TRUE(first.finished.isEmpty());
    };
    for (qsizetype i = 0; i + 1 < replyStarts.size(); ++i) {
      ASSERT_TRUE(test_support::waitUntil(
          [&] { return peer.receivedOnSocketLeftToTest().size() >= peer.requestEnd(i); }));
      ASSERT_TRUE(split_delivery::writeInPieces(
          socket, stream.mid(replyStarts.at(i), replyStarts.at(i + 1) - replyStarts.at(i)),
          split_delivery::within(delivery, replyStarts.at(i), replyStarts.at(i + 1)),
          i == 0 ? std::function<void()>(serveSecond) : std::function<void()>()));
    }
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(test_support::waitUntil([&] { return !first.finished.isEmpty(); }));
    EXPECT_EQ(first.finished, sent);
    // The client leaves a ready session with QUIT.
    first.destroy();
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return peer.receivedOnSocketLeftToTest().endsWith(kQuit); }));
    EXPECT_EQ(peer.receivedOnSocketLeftToTest(), commands + kQuit);
  }
  // The second clients go with their loop iteration; the peer sees each connection closed.
  ASSERT_TRUE(test_support::waitUntil([&] { return peer.openConnectionCount() == 0; }));
  peer.close();
  EXPECT_TRUE(split_delivery::eventLoopIsIdle());
  EXPECT_EQ(log.texts(QtWarningMsg) + log.texts(QtCriticalMsg), QStringList());
}

}  // namespace

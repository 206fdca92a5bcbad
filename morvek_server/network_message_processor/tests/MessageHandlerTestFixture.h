#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QString>
#include <memory>

#include "Attachment.h"
#include "AttachmentDao.h"
#include "AttachmentEngine.h"
#include "MorvekServer.h"
#include "MorvekServerFixture.h"
#include "NativeTestClient.h"
#include "RequestHandler.h"
#include "TextMessage.h"
#include "TextMessageDao.h"
#include "TextMessageEngine.h"
#include "UtcClock.h"
#include "core/Response.h"

namespace message_handler_test {

constexpr qint64 kAlice = 1;
constexpr qint64 kBob = 2;
constexpr qint64 kCarol = 3;
// Alice and Bob are members; Alice alone; Carol alone.
constexpr qint64 kSharedRoom = 10;
constexpr qint64 kAliceRoom = 20;
constexpr qint64 kCarolRoom = 30;
constexpr qint64 kNow = 1750000000000;

// The server fixture with three users in three public rooms and the fixed clock at kNow.
// Handlers are built and started as the factories would, without a connection; stored rows are
// written straight to the storage, without events.
class MessageHandlerTest : public morvek_server_core_test::MorvekServerFixture {
 public:
  void SetUp() override {
    MorvekServerFixture::SetUp();
    for (const qint64 userId : {kAlice, kBob, kCarol}) {
      addUser(userId);
    }
    for (const qint64 roomId : {kSharedRoom, kAliceRoom, kCarolRoom}) {
      addRoom(roomId);
    }
    addMember(kAlice, kSharedRoom);
    addMember(kBob, kSharedRoom);
    addMember(kAlice, kAliceRoom);
    addMember(kCarol, kCarolRoom);
  }

  void TearDown() override {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MorvekServerFixture::TearDown();
  }

  TextMessage addMessage(qint64 textMessageId, qint64 roomId, qint64 lastModifiedUtcMillis = 1000,
                         qint64 parentTextMessageId = 0,
                         const QString &text = QStringLiteral("text"), qint64 userId = kAlice) {
    const TextMessage textMessage(textMessageId, userId, roomId, parentTextMessageId,
                                  TextMessageType::Regular, TextMarkupType::TextPlain, text,
                                  TextMessageProperties(), 1000, lastModifiedUtcMillis);
    m_storage->textMessageDao()->insertTextMessage(textMessage);
    return textMessage;
  }

  Attachment addAttachment(qint64 attachmentId, qint64 textMessageId, qint64 roomId,
                           AttachmentState state = AttachmentState::Initial,
                           qint64 lastModifiedUtcMillis = 1000, qint64 fileSize = 100,
                           const QByteArray &fileChecksum = QByteArray()) {
    const Attachment attachment(attachmentId, textMessageId, roomId, state,
                                QStringLiteral("file.bin"), fileSize, fileChecksum,
                                AttachmentProperties(), 1000, lastModifiedUtcMillis);
    m_storage->attachmentDao()->insertAttachment(attachment);
    return attachment;
  }

  TextMessage storedMessage(qint64 textMessageId) {
    return m_engine->textMessageEngine()->textMessageByTextMessageId(textMessageId);
  }
  Attachment storedAttachment(qint64 attachmentId) {
    return m_engine->attachmentEngine()->attachmentByAttachmentId(attachmentId);
  }

  // The handler started as the processor starts it, without a connection; its response once it
  // has answered (the event loop runs for asynchronous ones), or null.
  template <typename Handler, typename Request>
  std::shared_ptr<client_server_protocol::Response> respond(const Request &request,
                                                            qint64 userId = kAlice) {
    auto received = std::make_shared<std::shared_ptr<client_server_protocol::Response>>();
    RequestHandler *handler = start<Handler>(request, userId, received);
    Q_UNUSED(handler);
    test_support::waitUntil([&] { return *received != nullptr; });
    return *received;
  }

  // Starts the handler and returns at once; the response lands in *received when it comes.
  template <typename Handler, typename Request>
  RequestHandler *start(
      const Request &request, qint64 userId,
      const std::shared_ptr<std::shared_ptr<client_server_protocol::Response>> &received) {
    auto *handler = new Handler(request);
    handler->setContext(userId, m_server.get(), QByteArray(), QByteArrayLiteral("session"));
    QObject::connect(
        handler, &RequestHandler::responseCreated,
        [received](client_server_protocol::Response *response) { received->reset(response); });
    handler->startAndDeleteLater();
    return handler;
  }

  // A copy (messages share their data), so that it may outlive the response.
  template <typename T>
  static T as(const std::shared_ptr<client_server_protocol::Response> &response) {
    const T *typed = dynamic_cast<const T *>(response.get());
    EXPECT_NE(typed, nullptr) << "no response of the expected class";
    return typed != nullptr ? *typed : T();
  }

  FixedUtcClock m_clock{kNow};
};

}  // namespace message_handler_test

#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>

#include "ArgList.h"
#include "LogCapture.h"
#include "core/MessageBodies.h"
#include "core/NetworkMessage.h"
#include "core/Request.h"
#include "core/ResponseError.h"

// Bodies of message tables, read the way a peer's message arrives: as bytes through creation
// from bytes.
namespace message_body_checks {

using ::argsOf;
using ::messageBytes;

enum class Form {
  Canonical,   // the writer's own form: written back to the same bytes
  Normalised,  // read into the expected message, which is written in its own form
};

// The body reads, through the bytes, as a C equal to expected, which it writes back; a clone
// of what was read is equal to it as well. Nothing is logged.
template <typename C>
void expectReadsAs(const ArgList &body, const C &expected, Form form) {
  SCOPED_TRACE(body.toString().toStdString());
  test_support::LogCapture capture;
  const std::unique_ptr<client_server_protocol::NetworkMessage> read(
      client_server_protocol::NetworkMessage::createFromByteArray(
          messageBytes(expected.type(), body)));
  const auto *typed = dynamic_cast<const C *>(read.get());
  ASSERT_NE(typed, nullptr);
  EXPECT_FALSE(typed->isNull());
  EXPECT_TRUE(*typed == expected) << typed->toString().toStdString();
  const QByteArray written = typed->toArgs().toByteArray();
  EXPECT_EQ(written, expected.toArgs().toByteArray());
  EXPECT_EQ(written == body.toByteArray(), form == Form::Canonical);
  const std::unique_ptr<client_server_protocol::NetworkMessage> copy(typed->clone());
  const auto *typedCopy = dynamic_cast<const C *>(copy.get());
  ASSERT_NE(typedCopy, nullptr);
  EXPECT_TRUE(*typedCopy == expected);
  EXPECT_TRUE(capture.isEmpty()) << capture.texts().join(u'\n').toStdString();
}

// The body gives no message: fromArgs returns the null C, and the lines are the reader lines
// given (a nested reader's own), then "Wrong args:" with the body's text and the factory's line.
// The message class is in client_server_protocol.
template <typename C>
void expectMalformed(const ArgList &body, const QStringList &readerLines = {}) {
  SCOPED_TRACE(body.toString().toStdString());
  const C null;
  test_support::LogCapture capture;
  const std::unique_ptr<client_server_protocol::NetworkMessage> read(
      client_server_protocol::NetworkMessage::createFromByteArray(messageBytes(null.type(), body)));
  EXPECT_EQ(read.get(), nullptr);
  const QStringList expectedLines =
      readerLines +
      QStringList{QStringLiteral("Wrong args: \"%1\"").arg(body.toString()),
                  QStringLiteral("Cannot create %1 from QByteArray").arg(null.type().name())};
  EXPECT_EQ(capture.texts(QtCriticalMsg), expectedLines);
  // The "Wrong args:" line comes from the class's own fromArgs.
  const QList<test_support::CapturedMessage> messages = capture.messages();
  ASSERT_GE(messages.size(), 2);
  EXPECT_EQ(messages[messages.size() - 2].function,
            QStringLiteral("static client_server_protocol::%1 "
                           "client_server_protocol::%1::fromArgs(const ArgList&)")
                .arg(null.type().name()));
  EXPECT_TRUE(C::fromArgs(body) == null);
}

// The refusal of the request, built by the error-response factory, is expected: the same class
// with the request's id and the error. Nothing is logged.
template <typename R>
void expectRefusalIs(const client_server_protocol::Request &request, const R &expected) {
  SCOPED_TRACE(request.toString().toStdString());
  test_support::LogCapture capture;
  const auto response =
      client_server_protocol::NetworkMessage::createErrorResponse(request, expected.error());
  const auto *typed = dynamic_cast<const R *>(response.get());
  ASSERT_NE(typed, nullptr);
  EXPECT_TRUE(*typed == expected) << typed->toString().toStdString();
  EXPECT_EQ(typed->requestId(), request.requestId());
  EXPECT_TRUE(capture.isEmpty());
}

// Each pair is a text form and the text it must be.
inline void expectTextForms(const QList<std::pair<QString, const char *>> &rows) {
  for (const auto &[text, expected] : rows) {
    EXPECT_EQ(text, QString::fromLatin1(expected));
  }
}

}  // namespace message_body_checks

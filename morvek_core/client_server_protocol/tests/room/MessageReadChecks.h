#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "ArgList.h"
#include "LogCapture.h"
#include "core/MessageBodies.h"
#include "core/NetworkMessage.h"

// The three ways a body can come in through creation from bytes, for the message tables of
// the room and room picture areas.
namespace message_read_checks {

using ::argsOf;
using ::messageBytes;

// Reads bytes as the class C through creation from bytes; null when no message came out or it
// is of another class.
template <typename C>
std::unique_ptr<C> readThroughBytes(const QByteArray &bytes) {
  std::unique_ptr<client_server_protocol::NetworkMessage> read(
      client_server_protocol::NetworkMessage::createFromByteArray(bytes));
  if (dynamic_cast<C *>(read.get()) == nullptr) {
    return nullptr;
  }
  return std::unique_ptr<C>(static_cast<C *>(read.release()));
}

// The writer's form reads back equal, writes the same bytes again and clones equal, silently.
template <typename C>
void expectCanonical(const C &message) {
  SCOPED_TRACE(message.toString().toStdString());
  test_support::LogCapture capture;
  const QByteArray bytes = message.toByteArray(false);
  const std::unique_ptr<C> read = readThroughBytes<C>(bytes);
  ASSERT_NE(read, nullptr);
  EXPECT_FALSE(read->isNull());
  EXPECT_EQ(*read, message);
  EXPECT_EQ(read->toByteArray(false), bytes);
  const std::unique_ptr<client_server_protocol::NetworkMessage> copy(read->clone());
  const auto *typedCopy = dynamic_cast<const C *>(copy.get());
  ASSERT_NE(typedCopy, nullptr);
  EXPECT_EQ(*typedCopy, message);
  EXPECT_TRUE(capture.isEmpty()) << capture.texts().join(u'\n').toStdString();
}

// A body that the reader accepts in another shape gives the normalised message, which is
// written in the canonical form; logLines are what the reading is expected to log.
template <typename C>
void expectReadsAs(const ArgList &args, const C &expected, const QStringList &logLines = {}) {
  SCOPED_TRACE(args.toString().toStdString());
  test_support::LogCapture capture;
  const std::unique_ptr<C> read = readThroughBytes<C>(messageBytes(expected.type().toInt(), args));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(*read, expected);
  EXPECT_EQ(read->toArgs().toByteArray(), expected.toArgs().toByteArray());
  EXPECT_EQ(capture.texts(), logLines) << capture.texts().join(u'\n').toStdString();
}

// A body that does not match: fromArgs gives the null message after "Wrong args:" under the
// class's own fromArgs, preceded by the lines of a nested reader (innerLines); creation from
// bytes then yields nothing.
template <typename C>
void expectRefused(const ArgList &args, const QStringList &innerLines = {}) {
  SCOPED_TRACE(args.toString().toStdString());
  const C null;
  const QString className = null.type().name();
  test_support::LogCapture capture;
  EXPECT_EQ(C::fromArgs(args), null);
  const QStringList expected =
      innerLines + QStringList{QStringLiteral("Wrong args: \"%1\"").arg(args.toString())};
  EXPECT_EQ(capture.texts(QtCriticalMsg), expected)
      << capture.texts(QtCriticalMsg).join(u'\n').toStdString();
  const auto messages = capture.messages();
  ASSERT_FALSE(messages.isEmpty());
  EXPECT_TRUE(messages.last().function.contains(className + QStringLiteral("::fromArgs")))
      << messages.last().function.toStdString();

  capture.clear();
  EXPECT_EQ(readThroughBytes<C>(messageBytes(null.type().toInt(), args)), nullptr);
  EXPECT_EQ(capture.texts().value(expected.size()),
            QStringLiteral("Cannot create %1 from QByteArray").arg(className));
}

}  // namespace message_read_checks

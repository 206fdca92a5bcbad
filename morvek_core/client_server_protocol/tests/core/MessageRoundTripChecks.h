#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "ArgList.h"
#include "LogCapture.h"
#include "core/NetworkMessage.h"

// Checks on message classes by value, for the tests of the message areas.

// The message reads back equal from its items, survives its byte form, plain and compressed,
// and its heap copy: the same class with equal fields and the same body each time, and nothing
// logged.
template <typename C>
void expectRoundTripsAndClones(const C &message) {
  using client_server_protocol::NetworkMessage;
  SCOPED_TRACE(message.toString().toStdString());
  test_support::LogCapture capture;
  EXPECT_EQ(C::fromArgs(message.toArgs()), message);
  const QByteArray body = message.toArgs().toByteArray();
  for (const bool compress : {false, true}) {
    const std::unique_ptr<NetworkMessage> read(
        NetworkMessage::createFromByteArray(message.toByteArray(compress)));
    const auto *typed = dynamic_cast<const C *>(read.get());
    ASSERT_NE(typed, nullptr) << "compressed: " << compress;
    EXPECT_EQ(*typed, message);
    EXPECT_EQ(typed->toArgs().toByteArray(), body);
  }
  const std::unique_ptr<NetworkMessage> copy(message.clone());
  const auto *typed = dynamic_cast<const C *>(copy.get());
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(*typed, message);
  EXPECT_TRUE(capture.isEmpty()) << capture.texts().join(u'\n').toStdString();
}

// One body read by one class: whether it gives the null message, and the exact lines logged,
// each under that class's fromArgs.
struct ReadCase {
  const char *name;
  std::function<std::unique_ptr<client_server_protocol::NetworkMessage>(const ArgList &)> read;
  ArgList args;
  bool isNull;
  QStringList lines;
  const char *loggingFunction;  // the fromArgs that logs the last line
};

template <typename C>
auto readerOf() {
  return [](const ArgList &args) {
    return std::unique_ptr<client_server_protocol::NetworkMessage>(new C(C::fromArgs(args)));
  };
}

// The "Wrong args:" line of a list, masked as it is for classes that hold a secret.
inline QString wrongArgsLine(const ArgList &args, bool masked = false) {
  return QStringLiteral("Wrong args: \"%1\"").arg(masked ? args.toMaskedString() : args.toString());
}

inline QString quoted(const QString &text) { return u'"' + text + u'"'; }

// The list without its last item and with a Double in its place: no message body holds one.
inline ArgList withMistypedLast(ArgList args) {
  args.removeLast();
  args.addDouble(0.5);
  return args;
}

inline void expectReadCases(const QList<ReadCase> &cases) {
  for (const ReadCase &c : cases) {
    SCOPED_TRACE(c.name);
    test_support::LogCapture capture;
    const auto message = c.read(c.args);
    EXPECT_EQ(message->isNull(), c.isNull);
    EXPECT_EQ(capture.texts(), c.lines);
    const auto messages = capture.messages();
    if (c.loggingFunction != nullptr && !messages.isEmpty()) {
      EXPECT_TRUE(messages.last().function.contains(QLatin1StringView(c.loggingFunction)))
          << messages.last().function.toStdString();
    }
  }
}

#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "ArgList.h"
#include "LogCapture.h"
#include "core/NetworkMessage.h"

// Rows of argument lists that go through creation from bytes, as a client's bytes would:
//   canonical   reads and writes back its own bytes
//   normalised  reads and writes back the given list instead
//   refused     gives no message, with "Wrong args:" and the list under the class's fromArgs
// Every row also names the exact log lines that reading it writes (for a refused row, the ones
// before "Wrong args:").
namespace text_message_tests {

struct MessageCase {
  QString label;
  ArgList args;
  bool isRead = true;
  std::optional<ArgList> writtenBack;
  QStringList logs;

  static MessageCase canonical(const QString &label, const ArgList &args,
                               const QStringList &logs = {}) {
    return {label, args, true, std::nullopt, logs};
  }
  static MessageCase normalised(const QString &label, const ArgList &args,
                                const ArgList &writtenBack, const QStringList &logs = {}) {
    return {label, args, true, writtenBack, logs};
  }
  static MessageCase refused(const QString &label, const ArgList &args,
                             const QStringList &logsBefore = {}) {
    return {label, args, false, std::nullopt, logsBefore};
  }
};

inline QByteArray messageBytes(int typeId, const ArgList &args) {
  QByteArray bytes;
  bytes.append(char(typeId & 0xFF));
  bytes.append(char((typeId >> 8) & 0xFF));
  return bytes + args.toByteArray();
}

inline QString wrongArgsLine(const ArgList &args) {
  return QStringLiteral("Wrong args: \"%1\"").arg(args.toString());
}

template <typename C>
void expectCases(const QList<MessageCase> &cases) {
  using client_server_protocol::NetworkMessage;
  const int typeId = C().type().toInt();
  const QString className = C().type().name();
  for (const MessageCase &row : cases) {
    SCOPED_TRACE((className + QStringLiteral(": ") + row.label).toStdString());
    test_support::LogCapture capture;
    const std::unique_ptr<NetworkMessage> message(
        NetworkMessage::createFromByteArray(messageBytes(typeId, row.args)));
    if (!row.isRead) {
      EXPECT_EQ(message, nullptr);
      const QStringList expected =
          row.logs + QStringList{wrongArgsLine(row.args),
                                 QStringLiteral("Cannot create %1 from QByteArray").arg(className)};
      EXPECT_EQ(capture.texts(), expected);
      for (const auto &logged : capture.messages()) {
        if (logged.text.startsWith(QStringLiteral("Wrong args:"))) {
          EXPECT_EQ(logged.type, QtCriticalMsg);
          EXPECT_TRUE(logged.function.contains(className + QStringLiteral("::fromArgs")))
              << logged.function.toStdString();
        }
      }
      continue;
    }
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(capture.texts(), row.logs);
    const auto *typed = dynamic_cast<const C *>(message.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_FALSE(typed->isNull());
    EXPECT_EQ(message->toByteArray(false),
              messageBytes(typeId, row.writtenBack.value_or(row.args)));
    const std::unique_ptr<NetworkMessage> copy(message->clone());
    const auto *typedCopy = dynamic_cast<const C *>(copy.get());
    ASSERT_NE(typedCopy, nullptr);
    EXPECT_TRUE(*typedCopy == *typed);
  }
}

// The list with a trailing item that no class here reads.
inline ArgList withExtraInt8(ArgList args) {
  args.addInt8(9);
  return args;
}

}  // namespace text_message_tests

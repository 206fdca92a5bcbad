#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <string_view>

#include "ArgList.h"
#include "LogCapture.h"

namespace client_server_protocol {
class SetMeetingDateTimeDurationRequest;
}  // namespace client_server_protocol

// The classes whose null object is no valid message: its body is refused when read back, with
// the class's own "Wrong args:" line (a meeting request without its time slot).
template <typename C>
inline constexpr bool kNullBodyIsRefused = false;
template <>
inline constexpr bool
    kNullBodyIsRefused<client_server_protocol::SetMeetingDateTimeDurationRequest> = true;

// What every message class owes the pattern, checked through its null object: its own type id
// and kind, a text form that starts with the class's name, a copy equal to it, and a body that
// reads back, not null, to the same items. The log lines of a class with a secret never show a
// text it was given.
template <typename C>
void expectFollowsThePattern(int typeId, std::string_view name, bool hasSecret) {
  const QString className = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
  SCOPED_TRACE(className.toStdString());
  const C null;
  EXPECT_EQ(null.type().toInt(), typeId);
  EXPECT_TRUE(null.isNull());
  EXPECT_EQ(null.isRequest(), className.endsWith(QLatin1StringView("Request")));
  EXPECT_EQ(null.isResponse(), className.endsWith(QLatin1StringView("Response")));
  EXPECT_TRUE(null.toString().startsWith(className + QLatin1Char('[')))
      << null.toString().toStdString();

  const C copy(null);
  EXPECT_TRUE(copy == null);
  EXPECT_TRUE(copy.isNull());

  test_support::LogCapture capture;
  const ArgList body = null.toArgs();
  const C readBack = C::fromArgs(body);
  if constexpr (kNullBodyIsRefused<C>) {
    EXPECT_TRUE(readBack == null);
    EXPECT_EQ(capture.texts(),
              QStringList{QStringLiteral("Wrong args: \"%1\"").arg(body.toString())});
    return;
  }
  EXPECT_FALSE(readBack.isNull());
  EXPECT_EQ(readBack.type().toInt(), typeId);
  EXPECT_EQ(readBack.toArgs().toByteArray(), body.toByteArray());
  // The message's own null mark; a member may still print as a null value.
  EXPECT_FALSE(readBack.toString().startsWith(className + QLatin1StringView("[Null")))
      << readBack.toString().toStdString();
  EXPECT_TRUE(capture.isEmpty()) << capture.texts().join(u'\n').toStdString();

  if (hasSecret) {
    const QString secret = QStringLiteral("probe-s3cret");
    ArgList misplaced;
    misplaced.addString(secret);
    for (qsizetype i = 0; i < 8; ++i) {
      test_support::LogCapture secretCapture;
      C::fromArgs(misplaced);
      for (const QString &line : secretCapture.texts()) {
        EXPECT_FALSE(line.contains(secret)) << line.toStdString();
      }
      misplaced.addString(secret);
    }
  }
}

/*
 * Checks through small sample classes how a message turns into text, is read back from an ArgList
 * and shares its data with copies. Bodies are either built item by item or taken from toArgs, and
 * go through fromArgs, whose result is compared with an expected message. A LogCapture in scope
 * collects what the reading logs, so a refusal is checked by both its null result and its exact
 * line.
 */
#include <gmock/gmock.h>

#include <memory>

#include "LogCapture.h"
#include "SampleMessages.h"

namespace {

using client_server_protocol::ResponseError;
using sample_messages::FooEvent;
using sample_messages::FooRequest;
using sample_messages::FooResponse;
using sample_messages::SecretFooRequest;
using test_support::LogCapture;

TEST(MessageClassPatternTest, TextFormsOfNullAndValueMessages) {
  const struct {
    QString text;
    const char *expected;
  } rows[] = {
      {FooResponse(7, ResponseError(), 3).toString(),
       "FooResponse[m_requestId=7, m_error=ResponseError[m_errorCode=0, m_errorText=], "
       "m_roomId=3]"},
      {FooResponse().toString(), "FooResponse[Null, m_roomId=0]"},
      {FooRequest(7, 3).toString(), "FooRequest[requestId()=7, m_roomId=3]"},
      {FooRequest().toString(), "FooRequest[Null]"},
      {FooEvent(3).toString(), "FooEvent[m_roomId=3]"},
      {FooEvent().toString(), "FooEvent[Null]"},
  };
  for (const auto &row : rows) {
    EXPECT_EQ(row.text, QString::fromLatin1(row.expected));
  }
}

TEST(MessageClassPatternTest, ReadingRequiredItems) {
  ArgList good;
  good.addInt32(7);
  good.addInt64(3);
  // Items past the required ones are ignored: the third item here leaves the result equal to
  // FooRequest(7, 3) and logs nothing.
  ArgList longer = good;
  longer.addString(QStringLiteral("ignored"));
  // The same two numbers, but the first is an Int64 where an Int32 is read. The value 7 would fit,
  // yet the type must match, so the body is refused.
  ArgList wider;
  wider.addInt64(7);
  wider.addInt64(3);

  LogCapture capture;
  EXPECT_EQ(FooRequest::fromArgs(good), FooRequest(7, 3));
  EXPECT_EQ(FooRequest::fromArgs(longer), FooRequest(7, 3));
  EXPECT_TRUE(capture.isEmpty());

  EXPECT_EQ(FooRequest::fromArgs(wider), FooRequest());
  // A new spell, so that the second line of the same kind is logged too.
  QStringList lines = capture.texts(QtCriticalMsg);
  capture.clear();
  EXPECT_EQ(FooRequest::fromArgs(ArgList()), FooRequest());
  lines += capture.texts(QtCriticalMsg);
  EXPECT_EQ(lines,
            QStringList({QStringLiteral("Wrong args: \"ArgList[Int64:7, Int64:3]\""),
                         QStringLiteral("Wrong args: \"ArgList[]\"")}));
}

TEST(MessageClassPatternTest, NullBodiesReadBackAsValuesAndErrorsTravel) {
  // The body holds no null mark: a null response writes its zeros and empty error as ordinary
  // items, which read back as a value.
  const FooResponse readBack = FooResponse::fromArgs(FooResponse().toArgs());
  EXPECT_FALSE(readBack.isNull());
  EXPECT_EQ(readBack.requestId(), 0);
  EXPECT_EQ(readBack.toString(),
            QStringLiteral("FooResponse[m_requestId=0, m_error=ResponseError[m_errorCode=0, "
                           "m_errorText=], m_roomId=0]"));

  const FooResponse refused(9, ResponseError(QStringLiteral("No such room")), 4);
  EXPECT_EQ(FooResponse::fromArgs(refused.toArgs()), refused);
  // A damaged error part never fails the response; it reads as no error.
  ArgList damaged;
  damaged.addInt32(9);
  damaged.addByteArray(QByteArray("\x02", 1));
  damaged.addInt64(4);
  LogCapture capture;
  EXPECT_EQ(FooResponse::fromArgs(damaged), FooResponse(9, ResponseError(), 4));
  EXPECT_EQ(capture.texts(), QStringList{QStringLiteral("Invalid serializedResponseError")});
}

TEST(MessageClassPatternTest, CopiesShareTheirData) {
  const QByteArray key(4 * 1024 * 1024, 'k');
  auto original = std::make_unique<SecretFooRequest>(
      5, QStringLiteral("ann"), QStringLiteral("secret"), key, GlobalPermissions());
  const SecretFooRequest copy(*original);
  EXPECT_EQ(copy, *original);
  // Equal addresses, not only equal bytes, show that the 4 MiB key was not copied on the way from
  // key to message to copy.
  EXPECT_EQ(copy.sessionKey().constData(), original->sessionKey().constData());
  EXPECT_EQ(copy.sessionKey().constData(), key.constData());
  // The copy must keep the shared data alive after the first owner is gone.
  original.reset();
  EXPECT_EQ(copy.sessionKey(), key);
  EXPECT_EQ(copy.userName(), QStringLiteral("ann"));
  EXPECT_EQ(copy.requestId(), 5);
  EXPECT_TRUE(SecretFooRequest(SecretFooRequest()).isNull());
}

}  // namespace

/*
 * Pins how MessageArgsReader takes typed items one after another from an ArgList, and what is
 * logged when a message cannot be read. The first half runs small reading plans over a few lists
 * and compares the values and the error text, which the reader keeps instead of logging. The
 * second half goes through the fromArgs of test message classes, which ask the reader for its
 * error, log the list themselves and return the null message. The log tests compare text, function
 * and line, and check that a class with a secret shows its texts and bytes by length alone. Log
 * lines of one kind are captured in separate spells, with a clear between them, or the later one
 * would be missing.
 */
#include <gmock/gmock.h>

#include <QRandomGenerator>
#include <functional>

#include "LogCapture.h"
#include "SampleMessages.h"
#include "core/MessageArgsReader.h"

namespace {

using client_server_protocol::logReaderError;
using client_server_protocol::logWrongArgs;
using client_server_protocol::MessageArgsReader;
using client_server_protocol::NetworkMessageType;
using client_server_protocol::OptionalItemTest;
using client_server_protocol::Request;
using sample_messages::FooEvent;
using sample_messages::FooRequest;
using sample_messages::FooResponse;
using sample_messages::SecretFooRequest;
using test_support::LogCapture;

// The values read, blank-separated, and after " | " the error text when a read failed.
QString outcome(const MessageArgsReader &reader, const QList<qint64> &values) {
  QStringList texts;
  for (const qint64 value : values) {
    texts.append(QString::number(value));
  }
  QString text = texts.join(u' ');
  // A failed read still returns a value, so a row can show both: "1 2 0 | Cannot read qint16 by
  // index 2" has the 0 of the failed read and the reason for it.
  if (reader.hasError()) {
    text += QStringLiteral(" | ") + reader.errorText();
  }
  return text;
}

// Each plan reads a required Int32 and Int64, then its optional items as one kind of row does.
using Plan = std::function<QString(const ArgList &)>;

// Builds a plan for one optional item under the given test, which is captured by value because the
// plan outlives this call. The default of -1 keeps three results apart: -1 for an item that is not
// read, 0 for one that failed to read, and otherwise the item's value.
Plan optionalItem(OptionalItemTest test) {
  return [test](const ArgList &args) {
    MessageArgsReader r(args);
    // Reads go strictly forward, one item each, so their order here is the layout of the list.
    const qint32 a = r.read<qint32>();
    const qint64 b = r.read<qint64>();
    const qint16 c = r.readOptional<qint16>(test, -1);
    return outcome(r, {a, b, c});
  };
}

// Items 2 and 3 read all or none, when the list holds the last of them.
QString groupTestedOnItsLast(const ArgList &args) {
  MessageArgsReader r(args);
  const qint32 a = r.read<qint32>();
  const qint64 b = r.read<qint64>();
  qint16 c = -1;
  qint16 d = -1;
  // Asks for two items from the current position on. With three items in the list one is left, so
  // neither is read and both stay -1. With four, both are read.
  if (r.hasOptional(OptionalItemTest::AtLeast, 2)) {
    c = r.read<qint16>();
    d = r.read<qint16>();
  }
  return outcome(r, {a, b, c, d});
}

// Items 2 and 3 read when item 2 is there, and then both required (a host and its port).
QString groupTestedOnItsFirst(const ArgList &args) {
  MessageArgsReader r(args);
  const qint32 a = r.read<qint32>();
  const qint64 b = r.read<qint64>();
  qint16 c = -1;
  qint16 d = -1;
  // Without a count, one remaining item is enough. A list of three therefore enters the branch and
  // fails on the second read, at index 3. The test looks at presence and not at type: a string as
  // item 2 also gets in, and then the first read fails at index 2.
  if (r.hasOptional(OptionalItemTest::AtLeast)) {
    c = r.read<qint16>();
    d = r.read<qint16>();
  }
  return outcome(r, {a, b, c, d});
}

QString toleratedType(const ArgList &args) {
  MessageArgsReader r(args);
  const qint32 a = r.read<qint32>();
  const qint64 b = r.read<qint64>();
  // Differs from readOptional in what a wrong type does: a string in this place gives the default
  // -1 and leaves the reader without an error.
  const qint16 c = r.readTolerant<qint16>(-1);
  return outcome(r, {a, b, c});
}

// "Read without these checks": whatever fails reads as 0, and the message is never null.
QString withoutChecks(const ArgList &args) {
  // Never asks hasError, so a failure shows up just as zeros. The optional item has the default 0
  // for the same reason: missing and failed look alike.
  MessageArgsReader r(args);
  const qint32 a = r.read<qint32>();
  const qint64 b = r.read<qint64>();
  const qint16 c = r.readOptional<qint16>(OptionalItemTest::AtLeast, 0);
  return QStringLiteral("%1 %2 %3").arg(a).arg(b).arg(c);
}

// Fills a list inside one expression, so that the lists of the tests can be const.
ArgList list(const std::function<void(ArgList &)> &fill) {
  ArgList args;
  fill(args);
  return args;
}

TEST(MessageArgsReaderTest, OptionalTrailingItemsByKindOfRow) {
  const ArgList two = list([](ArgList &a) {
    a.addInt32(1);
    a.addInt64(2);
  });
  const ArgList three = list([](ArgList &a) {
    a.addInt32(1);
    a.addInt64(2);
    a.addInt16(3);
  });
  const ArgList four = list([](ArgList &a) {
    a.addInt32(1);
    a.addInt64(2);
    a.addInt16(3);
    a.addInt16(4);
  });
  // Has the right number of items but a string as the third. It separates the plans that test for
  // presence from the one that tolerates another type.
  const ArgList mistyped = list([](ArgList &a) {
    a.addInt32(1);
    a.addInt64(2);
    a.addString(QStringLiteral("3"));
  });
  const ArgList short1 = list([](ArgList &a) { a.addInt32(1); });
  // Its first item is an Int64 where the plans want an Int32. The second item would fit, yet it is
  // expected to read as 0: after the first failure, later required reads give 0, optional ones
  // give their default, and the error text stays that of the first.
  const ArgList wider = list([](ArgList &a) {
    a.addInt64(1);
    a.addInt64(2);
  });

  const Plan atLeast = optionalItem(OptionalItemTest::AtLeast);
  // Exactly wants one item left and no more. In the list of four two are left, so item 2 is
  // skipped without an error and reads as -1, where AtLeast gives 3.
  const Plan exactly = optionalItem(OptionalItemTest::Exactly);
  const struct {
    const char *kind;
    Plan plan;
    // A reference to one of the lists above, which live until the end of the test.
    const ArgList &args;
    const char *expected;
  } rows[] = {
      {"at least", atLeast, two, "1 2 -1"},
      {"at least", atLeast, three, "1 2 3"},
      {"at least", atLeast, four, "1 2 3"},
      {"at least", atLeast, mistyped, "1 2 0 | Cannot read qint16 by index 2"},
      {"exactly", exactly, two, "1 2 -1"},
      {"exactly", exactly, three, "1 2 3"},
      {"exactly", exactly, four, "1 2 -1"},
      {"exactly", exactly, mistyped, "1 2 0 | Cannot read qint16 by index 2"},
      {"group on its last", groupTestedOnItsLast, two, "1 2 -1 -1"},
      {"group on its last", groupTestedOnItsLast, three, "1 2 -1 -1"},
      {"group on its last", groupTestedOnItsLast, four, "1 2 3 4"},
      {"group on its first", groupTestedOnItsFirst, two, "1 2 -1 -1"},
      {"group on its first", groupTestedOnItsFirst, three,
       "1 2 3 0 | Cannot read qint16 by index 3"},
      {"group on its first", groupTestedOnItsFirst, four, "1 2 3 4"},
      {"group on its first", groupTestedOnItsFirst, mistyped,
       "1 2 0 0 | Cannot read qint16 by index 2"},
      {"tolerated type", toleratedType, two, "1 2 -1"},
      {"tolerated type", toleratedType, three, "1 2 3"},
      {"tolerated type", toleratedType, four, "1 2 3"},
      {"tolerated type", toleratedType, mistyped, "1 2 -1"},
      {"without checks", withoutChecks, three, "1 2 3"},
      {"without checks", withoutChecks, short1, "1 0 0"},
      {"without checks", withoutChecks, wider, "0 0 0"},
      // Required items: no conversion between item types, and a missing one fails.
      {"at least", atLeast, short1, "1 0 -1 | Cannot read qint64 by index 1"},
      {"at least", atLeast, wider, "0 0 -1 | Cannot read qint32 by index 0"},
      {"tolerated type", toleratedType, wider, "0 0 -1 | Cannot read qint32 by index 0"},
  };
  LogCapture capture;
  for (const auto &row : rows) {
    // The two traces name the plan and the list, as the comparison below is one line shared by all
    // rows.
    SCOPED_TRACE(row.kind);
    SCOPED_TRACE(row.args.toString().toStdString());
    EXPECT_EQ(row.plan(row.args), QString::fromLatin1(row.expected));
  }
  // The reader itself never logs; the class decides what its failure writes.
  EXPECT_TRUE(capture.isEmpty());
}

TEST(MessageArgsReaderTest, EveryItemTypeReadsByItsOwnType) {
  const ArgList args = list([](ArgList &a) {
    a.addBool(true);
    a.addInt8(-8);
    a.addInt16(-16);
    a.addUInt16(16);
    a.addInt32(-32);
    a.addUInt32(32);
    a.addInt64(-64);
    a.addDouble(0.5);
    a.addInt8List({1});
    a.addInt16List({2});
    a.addInt64List({3});
    a.addByteArray("bytes");
    a.addString(QStringLiteral("text"));
    a.addStringList({QStringLiteral("a")});
    a.addSize(QSize(3, 4));
  });
  // Each item has to be read by exactly the type it was added with, and in the same order. One
  // swapped pair would fail and turn the reads after it into defaults.
  MessageArgsReader r(args);
  EXPECT_EQ(r.read<bool>(), true);
  EXPECT_EQ(r.read<qint8>(), -8);
  EXPECT_EQ(r.read<qint16>(), -16);
  EXPECT_EQ(r.read<quint16>(), 16);
  EXPECT_EQ(r.read<qint32>(), -32);
  EXPECT_EQ(r.read<quint32>(), 32u);
  EXPECT_EQ(r.read<qint64>(), -64);
  EXPECT_EQ(r.read<double>(), 0.5);
  EXPECT_EQ(r.read<QList<qint8>>(), QList<qint8>{1});
  EXPECT_EQ(r.read<QList<qint16>>(), QList<qint16>{2});
  EXPECT_EQ(r.read<QList<qint64>>(), QList<qint64>{3});
  EXPECT_EQ(r.read<QByteArray>(), QByteArray("bytes"));
  EXPECT_EQ(r.read<QString>(), QStringLiteral("text"));
  EXPECT_EQ(r.read<QStringList>(), QStringList{QStringLiteral("a")});
  EXPECT_EQ(r.read<QSize>(), QSize(3, 4));
  EXPECT_FALSE(r.hasError());
  // Fifteen items were added and each read moved the position by one, so the list is used up and
  // no optional item is left.
  EXPECT_EQ(r.position(), 15);
  EXPECT_FALSE(r.hasOptional(OptionalItemTest::AtLeast));
}

// Fails in two places of its fromArgs, and notes the line of each log call.
class TwoPlaceRequest : public Request {
 public:
  // Gives the null message that fromArgs returns on failure. The class borrows the type of an
  // existing request, and its argument list and text form are stubs that just make it concrete.
  TwoPlaceRequest() : Request(NetworkMessageType::DeleteRoomRequest) {}
  explicit TwoPlaceRequest(qint32 requestId)
      : Request(NetworkMessageType::DeleteRoomRequest, requestId) {}

  static TwoPlaceRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override { return ArgList(); }
  QString toString() const override { return QString(); }

  // Written by fromArgs just before it logs and read by the test afterwards. They are shared by
  // all instances and keep the line of the last failure of their kind.
  static inline int s_missingItemLine = 0;
  static inline int s_badValueLine = 0;
};

TwoPlaceRequest TwoPlaceRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  if (reader.hasError()) {
    // Must stay directly above the logWrongArgs call: the logged line is that of the call, and a
    // line put in between would make the recorded number wrong. The same goes for the second place
    // below.
    s_missingItemLine = __LINE__ + 1;
    logWrongArgs(NetworkMessageType::DeleteRoomRequest, args);
    return TwoPlaceRequest();
  }
  // The second way to fail: the list reads well, but its value is refused. An id of -5 gets here,
  // while an empty list has already returned above.
  if (requestId < 0) {
    s_badValueLine = __LINE__ + 1;
    logWrongArgs(NetworkMessageType::DeleteRoomRequest, args);
    return TwoPlaceRequest();
  }
  return TwoPlaceRequest(requestId);
}

TEST(MessageArgsReaderTest, WrongArgsLinesNameTheConcreteClassAndItsLine) {
  LogCapture capture;
  EXPECT_TRUE(TwoPlaceRequest::fromArgs(ArgList()).isNull());
  // A new spell, so that the second line of the same kind is logged too.
  QList<test_support::CapturedMessage> messages = capture.messages();
  capture.clear();
  EXPECT_TRUE(TwoPlaceRequest::fromArgs(list([](ArgList &a) { a.addInt32(-5); })).isNull());
  // A valid id logs nothing, so the count of two below also proves that this read stayed silent.
  EXPECT_FALSE(TwoPlaceRequest::fromArgs(list([](ArgList &a) { a.addInt32(5); })).isNull());
  messages += capture.messages();
  // An ASSERT, as the lines below index into the list.
  ASSERT_EQ(messages.size(), 2);
  // The full signature in GCC's spelling, with {anonymous} for the unnamed namespace. It has to
  // follow if the class is renamed or moved, or if the parameters of fromArgs change.
  const QString function = QStringLiteral(
      "static {anonymous}::TwoPlaceRequest {anonymous}::TwoPlaceRequest::fromArgs(const "
      "ArgList&)");
  EXPECT_EQ(messages[0].text, QStringLiteral("Wrong args: \"ArgList[]\""));
  EXPECT_EQ(messages[0].function, function);
  EXPECT_EQ(messages[0].line, TwoPlaceRequest::s_missingItemLine);
  EXPECT_EQ(messages[0].type, QtCriticalMsg);
  EXPECT_EQ(messages[0].category, QStringLiteral("default"));
  EXPECT_EQ(messages[1].text, QStringLiteral("Wrong args: \"ArgList[Int32:-5]\""));
  EXPECT_EQ(messages[1].function, function);
  EXPECT_EQ(messages[1].line, TwoPlaceRequest::s_badValueLine);

  // The sample classes log from their own fromArgs, too.
  // Each in its own spell, as the lines are of one kind.
  QStringList functions;
  // The plus turns each lambda into a plain function pointer. Without it the three would have
  // three different types, and the braced list could not be looped over.
  for (const auto &read : {+[] { return FooRequest::fromArgs(ArgList()).isNull(); },
                           +[] { return FooResponse::fromArgs(ArgList()).isNull(); },
                           +[] { return FooEvent::fromArgs(ArgList()).isNull(); }}) {
    capture.clear();
    EXPECT_TRUE(read());
    // Takes over every captured line rather than the first, so the comparison below also proves
    // that each class logs exactly once.
    for (const test_support::CapturedMessage &message : capture.messages()) {
      functions.append(message.function);
    }
  }
  EXPECT_EQ(functions, QStringList({"static sample_messages::FooRequest "
                                    "sample_messages::FooRequest::fromArgs(const ArgList&)",
                                    "static sample_messages::FooResponse "
                                    "sample_messages::FooResponse::fromArgs(const ArgList&)",
                                    "static sample_messages::FooEvent "
                                    "sample_messages::FooEvent::fromArgs(const ArgList&)"}));
}

TEST(MessageArgsReaderTest, ReaderErrorLineInPlaceOfWrongArgs) {
  const ArgList args = list([](ArgList &a) {
    a.addInt32(1);
    a.addString(QStringLiteral("x"));
  });
  MessageArgsReader reader(args);
  reader.read<qint32>();
  // Fails on the string at index 1. The error stays in the reader, and nothing is written until
  // logReaderError is called.
  reader.read<qint64>();
  LogCapture capture;
  // Holds the line of the call below, so the two must stay next to each other.
  const int line = __LINE__ + 1;
  logReaderError(reader);
  ASSERT_EQ(capture.messages().size(), 1);
  // The reader's own text is logged in quotes, without the "Wrong args" prefix and without the
  // list.
  EXPECT_EQ(capture.messages()[0].text, QStringLiteral("\"Cannot read qint64 by index 1\""));
  EXPECT_EQ(capture.messages()[0].line, line);
  EXPECT_EQ(capture.messages()[0].type, QtCriticalMsg);
}

// Letters from a to z alone, so the text needs no escaping and is found in a log line as it
// stands.
QString randomText(int length) {
  QString text;
  for (int i = 0; i < length; ++i) {
    text += QChar(u'a' + QRandomGenerator::global()->bounded(26));
  }
  return text;
}

// The array starts uninitialized, and the loop sets each byte to a value from 0 to 255.
QByteArray randomBytes(int length) {
  QByteArray bytes(length, Qt::Uninitialized);
  for (char &byte : bytes) {
    byte = static_cast<char>(QRandomGenerator::global()->bounded(256));
  }
  return bytes;
}

TEST(MessageArgsReaderTest, ListsOfAClassWithASecretAreLoggedMasked) {
  const QString password = randomText(12);
  const QByteArray sessionKey = randomBytes(32);
  // The user name is missing, so the password sits where the name belongs and the key where
  // the password does: masking by position would print both.
  const ArgList malformed = list([&](ArgList &a) {
    a.addInt32(5);
    a.addString(password);
    a.addByteArray(sessionKey);
    a.addByteArray(QByteArray());
  });
  LogCapture capture;
  EXPECT_TRUE(SecretFooRequest::fromArgs(malformed).isNull());
  // Each text and byte item is reduced to its length, whatever its position, while the number
  // stays readable. The misplaced password shows as String(12) and the key as ByteArray(32).
  EXPECT_EQ(capture.texts(),
            QStringList{QStringLiteral(
                "Wrong args: \"ArgList[Int32:5, String(12), ByteArray(32), ByteArray(0)]\"")});
  // Unmasked, the key prints as signed decimal bytes, which a search for its hex would miss.
  const QString unmasked = malformed.toString();
  // A counter-check: the unmasked form does hold the password, so not finding it in the log means
  // that it was masked.
  ASSERT_TRUE(unmasked.contains(password));
  const QString keyDigits = unmasked.mid(unmasked.indexOf(QStringLiteral("ByteArray(32)[")));
  for (const QString &line : capture.texts()) {
    EXPECT_FALSE(line.contains(password));
    // The text searched for runs from "ByteArray(32)[" up to the closing bracket, so it includes
    // the digits. The masked form has no bracket after the length and cannot match by its prefix.
    EXPECT_FALSE(line.contains(keyDigits.left(keyDigits.indexOf(u']'))));
  }

  // A nested form that does not read logs the same masked list from the second place.
  capture.clear();
  // All five items have the right type, so the reader reports no error. The failure comes later,
  // when the single byte of the last item does not decode as a nested map.
  const ArgList badPermissions = list([&](ArgList &a) {
    a.addInt32(6);
    a.addString(QStringLiteral("ann"));
    a.addString(password);
    a.addByteArray(sessionKey);
    a.addByteArray(QByteArray("\x7f", 1));
  });
  EXPECT_TRUE(SecretFooRequest::fromArgs(badPermissions).isNull());
  // The order is part of the check: the nested decoder logs first, then fromArgs logs the whole
  // list.
  EXPECT_EQ(capture.texts(),
            QStringList({QStringLiteral("ArgMap::fromByteArray failed"),
                         QStringLiteral("Wrong args: \"ArgList[Int32:6, String(3), String(12), "
                                        "ByteArray(32), ByteArray(1)]\"")}));

  // A class without a secret prints its texts in full; so does the class's own text form, which
  // shows the secrets by length.
  capture.clear();
  // The user name sits where the request id belongs, so the read fails, and "ann" appears in full.
  EXPECT_TRUE(
      FooRequest::fromArgs(list([](ArgList &a) { a.addString(QStringLiteral("ann")); })).isNull());
  EXPECT_EQ(capture.texts(), QStringList{QStringLiteral("Wrong args: \"ArgList[String[ann]]\"")});
  // The permissions item is left out. That is accepted, and the text form below shows the default
  // GlobalPermissions in its place.
  const SecretFooRequest good = SecretFooRequest::fromArgs(list([&](ArgList &a) {
    a.addInt32(7);
    a.addString(QStringLiteral("ann"));
    a.addString(password);
    a.addByteArray(sessionKey);
  }));
  // Masking affects the printed forms alone: the message itself holds the password unchanged.
  EXPECT_EQ(good.password(), password);
  EXPECT_EQ(
      good.toString(),
      QStringLiteral("SecretFooRequest[requestId()=7, m_userName=ann, m_password.length()=12, "
                     "m_sessionKey.size()=32, m_permissions=%1]")
          .arg(GlobalPermissions().toString()));
}

}  // namespace

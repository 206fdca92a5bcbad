#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>

#include "ArgList.h"
#include "Attachment.h"
#include "AttachmentProperties.h"
#include "AttachmentState.h"
#include "LogCapture.h"
#include "core/MessageRoundTripChecks.h"

// Checks shared by the attachment message tests.
namespace attachment_message_checks {

// An attachment with every field set apart from the defaults, thumbnail flag included.
inline Attachment sampleAttachment() {
  return Attachment(41, 42, 43, AttachmentState::ReadyForDownloadFromServerToClient,
                    QStringLiteral("plan \u00e9t\u00e9.pdf"), 123456789012,
                    QByteArray::fromHex("0aff10203040506070809000a0b0c0d0e0f01122"),
                    AttachmentProperties(true), 1700000000000, 1700000000500);
}

// Lists written item by item: items({i32(5), i64(7), text("a")}).
namespace item {
using Adder = std::function<void(ArgList &)>;
inline ArgList items(std::initializer_list<Adder> adders) {
  ArgList args;
  for (const Adder &add : adders) add(args);
  return args;
}
inline Adder i8(qint8 v) {
  return [v](ArgList &a) { a.addInt8(v); };
}
inline Adder i16(qint16 v) {
  return [v](ArgList &a) { a.addInt16(v); };
}
inline Adder i32(qint32 v) {
  return [v](ArgList &a) { a.addInt32(v); };
}
inline Adder i64(qint64 v) {
  return [v](ArgList &a) { a.addInt64(v); };
}
inline Adder bytes(const QByteArray &v) {
  return [v](ArgList &a) { a.addByteArray(v); };
}
inline Adder text(const QString &v) {
  return [v](ArgList &a) { a.addString(v); };
}
inline Adder flag(bool v) {
  return [v](ArgList &a) { a.addBool(v); };
}
}  // namespace item

// The list reads as the class's null message, and the last Critical line is "Wrong args:" with
// the list's text; earlier lines (a nested reader's) are left to the caller.
template <typename C>
void expectWrongArgs(const ArgList &args) {
  SCOPED_TRACE(args.toString().toStdString());
  test_support::LogCapture capture;
  const C read = C::fromArgs(args);
  EXPECT_TRUE(read.isNull());
  EXPECT_EQ(read, C());
  const QStringList lines = capture.texts(QtCriticalMsg);
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_EQ(lines.last(), QStringLiteral("Wrong args: \"%1\"").arg(args.toString()));
}

}  // namespace attachment_message_checks

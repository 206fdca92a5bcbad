#pragma once

#include <gtest/gtest.h>

#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>

#include "ArgList.h"
#include "LogCapture.h"
#include "core/MessageRoundTripChecks.h"

// A body that does not read gives the null message after the one line "Wrong args:" with the
// list's text.
template <typename C>
void expectWrongArgs(const ArgList &args) {
  SCOPED_TRACE(args.toString().toStdString());
  test_support::LogCapture capture;
  const C read = C::fromArgs(args);
  EXPECT_TRUE(read.isNull());
  EXPECT_EQ(read, C());
  EXPECT_EQ(capture.texts(QtCriticalMsg),
            QStringList{QStringLiteral("Wrong args: \"%1\"").arg(args.toString())});
  EXPECT_EQ(capture.texts().size(), 1);
}

// Builds an ArgList item by item: items(3, qint64(5), QByteArray()).
inline void addItem(ArgList &args, bool v) { args.addBool(v); }
inline void addItem(ArgList &args, qint8 v) { args.addInt8(v); }
inline void addItem(ArgList &args, qint16 v) { args.addInt16(v); }
inline void addItem(ArgList &args, qint32 v) { args.addInt32(v); }
inline void addItem(ArgList &args, qint64 v) { args.addInt64(v); }
inline void addItem(ArgList &args, const QList<qint16> &v) { args.addInt16List(v); }
inline void addItem(ArgList &args, const QList<qint64> &v) { args.addInt64List(v); }
inline void addItem(ArgList &args, const QByteArray &v) { args.addByteArray(v); }
inline void addItem(ArgList &args, const QString &v) { args.addString(v); }
inline void addItem(ArgList &args, const QSize &v) { args.addSize(v); }

template <typename... T>
ArgList items(const T &...values) {
  ArgList args;
  (addItem(args, values), ...);
  return args;
}

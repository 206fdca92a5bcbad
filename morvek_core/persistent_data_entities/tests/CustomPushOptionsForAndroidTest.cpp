/*
 * Checks how the Android push options are stored, read back, compared and printed, with shorter
 * checks of the Firebase and iOS options. sample gives a complete value in which only the private
 * key varies, and stringsForm builds lists of any length to probe the reader's limits. Log
 * captures tell silent results from those that must report an error.
 */
#include <gmock/gmock.h>

#include "ArgList.h"
#include "CustomPushOptionsForAndroid.h"
#include "CustomPushOptionsForIOS.h"
#include "FirebaseOptions.h"
#include "LogCapture.h"

namespace {

using test_support::LogCapture;

CustomPushOptionsForAndroid sample(const QString &privateKey = QStringLiteral("key")) {
  return CustomPushOptionsForAndroid(QStringLiteral("proj"), QStringLiteral("app"),
                                     QStringLiteral("api"), QStringLiteral("kid"), privateKey,
                                     QStringLiteral("sa@proj.example"),
                                     QStringLiteral("https://oauth.example/token"));
}

// Item i holds "s" and its index, so a field's text shows which item it was read from.
QByteArray stringsForm(int count) {
  ArgList args;
  for (int i = 0; i < count; ++i) {
    args.addString(QStringLiteral("s%1").arg(i));
  }
  return args.toByteArray();
}

TEST(CustomPushOptionsForAndroidTest, RoundTripsAsSevenStrings) {
  LogCapture capture;
  const CustomPushOptionsForAndroid options = sample();
  const QByteArray bytes = options.toByteArray();
  ArgList args;
  // ASSERT and not EXPECT, because the reads below make no sense on a list that failed to parse.
  ASSERT_TRUE(ArgList::fromByteArray(bytes, &args));
  EXPECT_EQ(args.count(), 7);
  QString privateKey;
  // Indexes start at 0, so 4 is the fifth string, where the private key is stored.
  EXPECT_TRUE(args.getString(4, &privateKey));
  EXPECT_EQ(privateKey, "key");

  EXPECT_TRUE(CustomPushOptionsForAndroid::fromByteArray(bytes) == options);
  // Items after the seventh are ignored.
  const CustomPushOptionsForAndroid eight =
      CustomPushOptionsForAndroid::fromByteArray(stringsForm(8));
  EXPECT_FALSE(eight.isNull());
  // "s6" is the seventh item: the extra "s7" neither shifts the fields nor makes the value null.
  EXPECT_EQ(eight.tokenUri(), "s6");
  EXPECT_TRUE(capture.isEmpty());

  // The null value is stored as empty bytes, which the next test reads back as null without a log
  // line.
  EXPECT_EQ(CustomPushOptionsForAndroid().toByteArray(), QByteArray());
  EXPECT_FALSE(CustomPushOptionsForAndroid() == sample());
  // The two differ in the private key alone, so equality must include it although the text form
  // hides it.
  EXPECT_FALSE(sample(QStringLiteral("other")) == sample());
  // A value with seven empty texts is still not the null value.
  EXPECT_FALSE(CustomPushOptionsForAndroid({}, {}, {}, {}, {}, {}, {}) ==
               CustomPushOptionsForAndroid());
}

TEST(CustomPushOptionsForAndroidTest, UnreadableFormsGiveTheNullValue) {
  struct Case {
    const char *name;
    QByteArray bytes;
    QStringList criticalLines;
  } cases[] = {
      {"empty", {}, {}},
      {"six Strings", stringsForm(6), {"Cannot read QString by index 6"}},
      {"no ArgList", QByteArray::fromHex("ff"), {"Cannot create ArgList from QByteArray"}},
  };
  // Six strings fill the indexes 0 to 5, so the read of index 6 is the one that fails and is named
  // in the log. Empty bytes expect no line at all.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture capture;
    EXPECT_TRUE(CustomPushOptionsForAndroid::fromByteArray(c.bytes).isNull());
    EXPECT_EQ(capture.texts(QtCriticalMsg), c.criticalLines);
  }
}

TEST(CustomPushOptionsForAndroidTest, TextFormShowsThePrivateKeyOnlyAsItsLength) {
  // '#' occurs in no other field or label, so finding one in the text would mean that part of the
  // key was printed.
  const QString key(1704, u'#');
  const QString text = sample(key).toString();
  EXPECT_EQ(text,
            "CustomPushOptionsForAndroid[m_projectId=proj, m_applicationId=app, m_apiKey=api, "
            "m_privateKeyId=kid, m_privateKey.size()=1704, m_clientEmail=sa@proj.example, "
            "m_tokenUri=https://oauth.example/token]");
  EXPECT_FALSE(text.contains(u'#'));
  EXPECT_EQ(CustomPushOptionsForAndroid().toString(), "CustomPushOptionsForAndroid[Null]");
}

TEST(CustomPushOptionsForAndroidTest, FirebaseOptionsAndIOSOptions) {
  const FirebaseOptions firebase(QStringLiteral("p"), QStringLiteral("a"), QStringLiteral("k1"));
  // Only the API key differs, first k1 against k2, then k1 against k1, which tests != in both
  // directions.
  EXPECT_TRUE(firebase != FirebaseOptions(QStringLiteral("p"), QStringLiteral("a"),
                                          QStringLiteral("k2")));
  EXPECT_FALSE(firebase != FirebaseOptions(QStringLiteral("p"), QStringLiteral("a"),
                                           QStringLiteral("k1")));
  EXPECT_EQ(firebase.toString(), "FirebaseOptions[m_projectId=p, m_applicationId=a, m_apiKey=k1]");
  EXPECT_EQ(FirebaseOptions().toString(),
            "FirebaseOptions[m_projectId=, m_applicationId=, m_apiKey=]");

  LogCapture capture;
  // Arbitrary bytes must give the same value as the default constructor, without a log line, and
  // that value is written as empty bytes.
  const CustomPushOptionsForIOS ios = CustomPushOptionsForIOS::fromByteArray("anything");
  EXPECT_TRUE(ios == CustomPushOptionsForIOS());
  EXPECT_EQ(ios.toByteArray(), QByteArray());
  EXPECT_EQ(ios.toString(), "CustomPushOptionsForIOS[]");
  EXPECT_TRUE(capture.isEmpty());
}

}  // namespace

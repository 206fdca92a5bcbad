#include <gtest/gtest.h>

#include "ArgList.h"
#include "LoggedText.h"

namespace {

TEST(LoggedTextTest, TextsAreCutAtTheLimitWithTheCountOfTheRest) {
  const QString limit(kMaxLoggedTextLength, u'x');
  EXPECT_EQ(cutForLog(limit), limit);
  EXPECT_EQ(cutForLog(limit + QStringLiteral("abc")),
            limit + QStringLiteral(" ... (3 more characters)"));

  // A long text item, as a malformed request would quote it: "ArgList[String[", the text, "]]".
  ArgList args;
  args.addString(QString(100000, u'a'));
  EXPECT_EQ(args.toString(),
            QStringLiteral("ArgList[String[") + QString(kMaxLoggedTextLength - 15, u'a') +
                QStringLiteral(" ... (%1 more characters)").arg(15 + 100000 + 2 - kMaxLoggedTextLength));
}

}  // namespace

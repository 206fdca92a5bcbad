/*
 * Runs renderUserMentions over a table of texts with user 12 as the one stored user. The table
 * fixes that user#12 after one or two at signs becomes @alice, while other doubled at signs shrink
 * to one.
 */
#include <gtest/gtest.h>

#include "EngineToolkitTestFixture.h"
#include "RenderUserMentions.h"

namespace engine_toolkit_test {
namespace {

class RenderUserMentionsTest : public EngineToolkitTest {};

TEST_F(RenderUserMentionsTest, MentionsBecomeUserNames) {
  UserProperties properties;
  // The user name is shown, never the display name.
  properties.m_nickname = QStringLiteral("Ali");
  addUser(User(12, QStringLiteral("alice"), QString(), UserStatus::Active, false, properties,
               1000, 1000));
  struct Case {
    QString text;
    QString rendered;
  };
  // An id is compared as a number, so 0012 finds user 12, but an unknown one keeps its digits as
  // written: 0999 gives unknown0999. A number too large for an id leaves user# in place, and just
  // the doubled sign before it is reduced.
  const QList<Case> cases = {
      {QString(), QString()},
      {QStringLiteral("hi @user#12!"), QStringLiteral("hi @alice!")},
      {QStringLiteral("@@user#12"), QStringLiteral("@alice")},
      {QStringLiteral("@@@user#12"), QStringLiteral("@@alice")},
      {QStringLiteral("@user#999"), QStringLiteral("@unknown999")},
      {QStringLiteral("@user#0012"), QStringLiteral("@alice")},
      {QStringLiteral("@user#0999"), QStringLiteral("@unknown0999")},
      {QStringLiteral("mail a@@b.c about user#12"), QStringLiteral("mail a@b.c about user#12")},
      {QStringLiteral("@@user#12 and @@ @user#12"), QStringLiteral("@alice and @ @alice")},
      // The largest signed 64-bit value is still an id; one more is plain text.
      {QStringLiteral("@user#9223372036854775807"),
       QStringLiteral("@unknown9223372036854775807")},
      {QStringLiteral("@@user#9223372036854775808"), QStringLiteral("@user#9223372036854775808")},
      {QStringLiteral("@@user#123456789012345678901234 @@user#12"),
       QStringLiteral("@user#123456789012345678901234 @alice")},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(renderUserMentions(engine(), c.text), c.rendered);
  }
}

}  // namespace
}  // namespace engine_toolkit_test

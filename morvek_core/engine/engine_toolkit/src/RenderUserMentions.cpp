/*
 * Goes through the text once, from mention to mention, copying the stretch before each with
 * doubled at-signs halved. User names are appended as they are, so at-signs inside them stay
 * untouched.
 */
#include "RenderUserMentions.h"

#include <QRegularExpression>
#include <QStringView>

#include "Engine.h"
#include "User.h"
#include "UserEngine.h"

namespace {

void appendUnescaped(QString *output, QStringView text) {
  QString part = text.toString();
  part.replace(QStringLiteral("@@"), QStringLiteral("@"));
  output->append(part);
}

}  // namespace

QString renderUserMentions(Engine *engine, const QString &text) {
  static const QRegularExpression mentionPattern(QStringLiteral("(@+)user#(\\d+)"));
  QString output;
  qsizetype copiedUpTo = 0;
  QRegularExpressionMatchIterator matches = mentionPattern.globalMatch(text);
  while (matches.hasNext()) {
    const QRegularExpressionMatch match = matches.next();
    const QStringView digits = match.capturedView(2);
    bool fits = false;
    const qint64 userId = digits.toLongLong(&fits);
    if (!fits) {
      // copiedUpTo stays where it is, so the next copy takes this marker along as plain text.
      continue;
    }
    // The copy includes the at-sign run itself: "@@" before user#12 becomes "@", and the name
    // follows.
    appendUnescaped(&output, QStringView(text).mid(copiedUpTo, match.capturedEnd(1) - copiedUpTo));
    const User user = engine->userEngine()->userByUserId(userId);
    if (user.isNull()) {
      output += QStringLiteral("unknown");
      output += digits;
    } else {
      output += user.userName();
    }
    copiedUpTo = match.capturedEnd(0);
  }
  appendUnescaped(&output, QStringView(text).mid(copiedUpTo));
  return output;
}

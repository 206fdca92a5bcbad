#pragma once

#include <QString>

class Engine;

// The text with every mention marker "user#<id>" behind one or more at-signs replaced by that
// user's user name, or by "unknown" and the digits when there is no such user; everywhere else,
// the at-sign runs of mentions included, "@@" becomes "@". So "@user#12" and "@@user#12" both
// give "@" and user 12's name. Digits that do not fit a signed 64-bit id are no mention.
QString renderUserMentions(Engine *engine, const QString &text);

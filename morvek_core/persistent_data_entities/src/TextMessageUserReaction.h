#pragma once

#include <QString>
#include <QtGlobal>

// One user's emoji reaction to a text message. The default entry (null text, user -1) stands in
// wherever an entry is asked for and none exists.
class TextMessageUserReaction {
 public:
  TextMessageUserReaction() = default;
  TextMessageUserReaction(const QString &reactionUnicodeText, qint64 userId,
                          qint64 reactedUtcMillis);

  // Null when the text is a null string or the user id is negative.
  bool isNull() const { return m_reactionUnicodeText.isNull() || m_userId < 0; }
  const QString &reactionUnicodeText() const { return m_reactionUnicodeText; }
  qint64 userId() const { return m_userId; }
  qint64 reactedUtcMillis() const { return m_reactedUtcMillis; }

  // Any two null entries are equal.
  bool operator==(const TextMessageUserReaction &other) const;

  static const TextMessageUserReaction &defaultReaction();

 private:
  QString m_reactionUnicodeText;
  qint64 m_userId = -1;
  qint64 m_reactedUtcMillis = 0;
};

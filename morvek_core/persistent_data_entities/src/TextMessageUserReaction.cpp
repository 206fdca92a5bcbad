/*
 * Builds and compares single reactions and provides the shared null entry.
 */
#include "TextMessageUserReaction.h"

TextMessageUserReaction::TextMessageUserReaction(const QString &reactionUnicodeText, qint64 userId,
                                                 qint64 reactedUtcMillis)
    : m_reactionUnicodeText(reactionUnicodeText),
      m_userId(userId),
      m_reactedUtcMillis(reactedUtcMillis) {}

bool TextMessageUserReaction::operator==(const TextMessageUserReaction &other) const {
  // Null entries may differ in their fields, so they are settled before the field comparison: one
  // with a text but user -1 still equals the default entry.
  if (isNull() || other.isNull()) {
    return isNull() && other.isNull();
  }
  return m_reactionUnicodeText == other.m_reactionUnicodeText && m_userId == other.m_userId &&
         m_reactedUtcMillis == other.m_reactedUtcMillis;
}

// The static object outlives the call, so callers can return it by reference.
const TextMessageUserReaction &TextMessageUserReaction::defaultReaction() {
  static const TextMessageUserReaction reaction;
  return reaction;
}

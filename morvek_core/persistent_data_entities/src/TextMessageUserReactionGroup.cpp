/*
 * Gives access to the entries of one reaction, with null results in place of a failure.
 */
#include "TextMessageUserReactionGroup.h"

TextMessageUserReactionGroup::TextMessageUserReactionGroup(
    const QList<TextMessageUserReaction> &entries)
    : m_entries(entries) {}

QString TextMessageUserReactionGroup::reactionUnicodeText() const {
  return m_entries.isEmpty() ? QString() : m_entries.first().reactionUnicodeText();
}

const TextMessageUserReaction &TextMessageUserReactionGroup::entry(qsizetype index) const {
  // QList::at requires a valid index, so the range is checked first; an empty group always takes
  // this branch.
  if (index < 0 || index >= m_entries.size()) {
    return TextMessageUserReaction::defaultReaction();
  }
  return m_entries.at(index);
}

#pragma once

#include <QList>
#include <QString>

#include "TextMessageUserReaction.h"

// The entries that share one reaction text, in ascending reaction time when built by
// TextMessageUserReactions::setReaction.
class TextMessageUserReactionGroup {
 public:
  TextMessageUserReactionGroup() = default;
  explicit TextMessageUserReactionGroup(const QList<TextMessageUserReaction> &entries);

  // The text of the first entry; a null text for a group without entries.
  QString reactionUnicodeText() const;

  const QList<TextMessageUserReaction> &entries() const { return m_entries; }
  qsizetype size() const { return m_entries.size(); }
  bool isEmpty() const { return m_entries.isEmpty(); }
  // The default entry when the index names none.
  const TextMessageUserReaction &entry(qsizetype index) const;

  bool operator==(const TextMessageUserReactionGroup &other) const = default;

 private:
  friend class TextMessageUserReactions;

  QList<TextMessageUserReaction> m_entries;
};

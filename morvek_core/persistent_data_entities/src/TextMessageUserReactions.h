#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include "TextMessageUserReactionGroup.h"

// The users' emoji reactions to a text message, as groups of one reaction text each. Built
// through setReaction, a user has at most one entry in the whole list, no group is empty, no
// two groups share a text and the most used reaction comes first. A list read from bytes is
// taken as it stands.
class TextMessageUserReactions {
 public:
  TextMessageUserReactions() = default;
  explicit TextMessageUserReactions(const QList<TextMessageUserReactionGroup> &groups);

  // Unreadable bytes are logged at Critical and give empty reactions.
  static TextMessageUserReactions fromByteArray(const QByteArray &bytes);
  QByteArray toByteArray() const;

  // A new text moves the user to that text's group; the user's current text again, or an
  // empty text, withdraws the reaction. A negative user id changes nothing.
  void setReaction(qint64 userId, const QString &text);

  const QList<TextMessageUserReactionGroup> &groups() const { return m_groups; }
  qsizetype size() const { return m_groups.size(); }
  bool isEmpty() const { return m_groups.isEmpty(); }

  bool operator==(const TextMessageUserReactions &other) const = default;

 private:
  // The user's first entry, taken out of its group; the default entry when there is none.
  TextMessageUserReaction takeReactionOf(qint64 userId);
  void normalize();

  QList<TextMessageUserReactionGroup> m_groups;
};

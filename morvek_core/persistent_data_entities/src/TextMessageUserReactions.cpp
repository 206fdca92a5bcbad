/*
 * Keeps the reactions to one message as groups of equal text and converts them to and from bytes.
 * setReaction is the way to change them: it takes out the user's present entry, puts in the new
 * one if there is one, and ends in normalize, which drops emptied groups and puts the largest
 * first. Decoding sorts the entries of each group by time but keeps the groups in their stored
 * order.
 */
#include "TextMessageUserReactions.h"

#include <QDebug>
#include <algorithm>

#include "ArgList.h"
#include "ArgReader.h"
#include "LogFloodLimit.h"
#include "UtcClock.h"

TextMessageUserReactions::TextMessageUserReactions(
    const QList<TextMessageUserReactionGroup> &groups)
    : m_groups(groups) {}

TextMessageUserReactions TextMessageUserReactions::fromByteArray(const QByteArray &bytes) {
  if (bytes.isEmpty()) {
    return TextMessageUserReactions();
  }
  ArgReader reader(bytes);
  QList<TextMessageUserReactionGroup> groups;
  // The counts come from the bytes: they bound the loops only, never a reservation, and a
  // failed read ends them at once.
  const qint32 groupCount = reader.readInt32();
  for (qint32 groupIndex = 0; groupIndex < groupCount && !reader.hasError(); ++groupIndex) {
    const QString text = reader.readString();
    const qint32 entryCount = reader.readInt32();
    TextMessageUserReactionGroup group;
    for (qint32 entryIndex = 0; entryIndex < entryCount && !reader.hasError(); ++entryIndex) {
      const qint64 userId = reader.readInt64();
      const qint64 reactedUtcMillis = reader.readInt64();
      const TextMessageUserReaction entry(text, userId, reactedUtcMillis);
      // Entries with a negative user id are skipped, though both their numbers have been read, so
      // the reader stands at the next entry.
      if (!entry.isNull()) {
        group.m_entries.append(entry);
      }
    }
    // Stable, so entries with the same time keep their stored order.
    std::stable_sort(group.m_entries.begin(), group.m_entries.end(),
                     [](const TextMessageUserReaction &a, const TextMessageUserReaction &b) {
                       return a.reactedUtcMillis() < b.reactedUtcMillis();
                     });
    groups.append(group);
  }
  // One failed read discards everything, including groups that were already complete.
  if (reader.hasError()) {
    static LogFloodLimit s_limit;
    if (const LogFloodLimit::Admission admission = s_limit.admit()) {
      qCritical().noquote() << reader.errorText() << admission;
    }
    return TextMessageUserReactions();
  }
  return TextMessageUserReactions(groups);
}

// No groups give empty bytes, which fromByteArray turns back into no groups. Otherwise the order
// is group count, then per group its text, entry count and a user id and time per entry, exactly
// as fromByteArray reads them.
QByteArray TextMessageUserReactions::toByteArray() const {
  if (m_groups.isEmpty()) {
    return QByteArray();
  }
  ArgList args;
  args.addInt32(qint32(m_groups.size()));
  for (const TextMessageUserReactionGroup &group : m_groups) {
    args.addString(group.reactionUnicodeText());
    args.addInt32(qint32(group.size()));
    for (const TextMessageUserReaction &entry : group.entries()) {
      args.addInt64(entry.userId());
      args.addInt64(entry.reactedUtcMillis());
    }
  }
  return args.toByteArray();
}

// Removes the first entry found for the user and returns it by value. It can leave a group empty,
// so the caller has to run normalize afterwards.
TextMessageUserReaction TextMessageUserReactions::takeReactionOf(qint64 userId) {
  for (TextMessageUserReactionGroup &group : m_groups) {
    for (qsizetype i = 0; i < group.m_entries.size(); ++i) {
      if (group.m_entries.at(i).userId() == userId) {
        return group.m_entries.takeAt(i);
      }
    }
  }
  return TextMessageUserReaction::defaultReaction();
}

void TextMessageUserReactions::setReaction(qint64 userId, const QString &text) {
  if (userId < 0) {
    return;
  }
  const TextMessageUserReaction previous = takeReactionOf(userId);
  // An empty text only withdraws the reaction. The default entry has user -1 and userId is not
  // negative here, so equal ids mean that an entry was really removed.
  if (text.isEmpty()) {
    if (previous.userId() == userId) {
      normalize();
    }
    return;
  }
  // Choosing the same reaction again switches it off: the entry is already taken out, so only the
  // cleanup is left.
  if (!previous.isNull() && previous.reactionUnicodeText() == text) {
    normalize();
    return;
  }
  const TextMessageUserReaction entry(text, userId, currentUtcMillis());
  // A group emptied above has a null text and cannot match, since text is not empty here.
  auto group = std::find_if(m_groups.begin(), m_groups.end(),
                            [&text](const TextMessageUserReactionGroup &candidate) {
                              return candidate.reactionUnicodeText() == text;
                            });
  if (group == m_groups.end()) {
    m_groups.append(TextMessageUserReactionGroup({entry}));
  } else {
    QList<TextMessageUserReaction> &entries = group->m_entries;
    // takeReactionOf removed one entry only, and decoded bytes may hold another of this user in
    // this group.
    const auto own = std::find_if(entries.begin(), entries.end(),
                                  [userId](const TextMessageUserReaction &candidate) {
                                    return candidate.userId() == userId;
                                  });
    if (own != entries.end()) {
      entries.erase(own);
    }
    // Searched after the erase, which invalidates iterators. The entry goes before the first one
    // that is not earlier: with times 10, 20, 30 a new 20 lands at index 1, and a time later than
    // all goes to the end.
    const auto position = std::find_if(
        entries.begin(), entries.end(), [&entry](const TextMessageUserReaction &candidate) {
          return candidate.reactedUtcMillis() >= entry.reactedUtcMillis();
        });
    entries.insert(position, entry);
  }
  normalize();
}

// Stable sorting keeps groups of equal size in their order, so they don't swap places on each
// change. Sizes 1, 3, 0, 1 become 3, 1, 1, with the two single groups in the same order as before.
void TextMessageUserReactions::normalize() {
  m_groups.removeIf([](const TextMessageUserReactionGroup &group) { return group.isEmpty(); });
  std::stable_sort(m_groups.begin(), m_groups.end(),
                   [](const TextMessageUserReactionGroup &a,
                      const TextMessageUserReactionGroup &b) { return a.size() > b.size(); });
}

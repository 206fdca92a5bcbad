#pragma once

#include <QMutex>
#include <QtGlobal>

class QDebug;

// Bounds one kind of log line that a remote peer can cause as often as it likes (a connection
// that speaks no known protocol, a broken frame) to one line per kQuietMillis, by the monotonic
// clock. The first line of a spell is logged as it stands; the others of that spell are only
// counted, and the first line logged after the spell carries the count of those left out. The
// line itself is written at its own place, so its level, text and source stay its own:
//
//   static LogFloodLimit s_limit;
//   if (const LogFloodLimit::Admission admission = s_limit.admit()) {
//     qCritical() << "Unknown protocol on " << peer << admission;
//   }
//
// A flood that stops leaves its count to the next line of its kind. Any thread.
class LogFloodLimit {
 public:
  static constexpr qint64 kQuietMillis = 10000;

  struct Admission {
    bool isAdmitted = false;
    // Lines of this kind not logged since the one logged before.
    qint64 leftOut = 0;

    explicit operator bool() const { return isAdmitted; }
  };

  LogFloodLimit() = default;
  LogFloodLimit(const LogFloodLimit &) = delete;
  LogFloodLimit &operator=(const LogFloodLimit &) = delete;

  // Asked right before the line: log it only when admitted.
  Admission admit();

  // Every limit of the process admits its next line and forgets what it counted; the log
  // capture of the tests calls it, so that each capture sees the first line of each kind.
  static void startNewSpells();

 private:
  QMutex m_mutex;
  bool m_hasSpell = false;
  qint64 m_spellStartMillis = 0;
  quint64 m_generation = 0;
  qint64 m_leftOut = 0;
};

// Writes nothing for a line that left none out, else "(N more in the last 10 s not logged)",
// so that the line's own text stays unchanged in front of it.
QDebug operator<<(QDebug debug, const LogFloodLimit::Admission &admission);

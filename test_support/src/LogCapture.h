#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

namespace test_support {

// One Qt log message as the code under test emitted it.
struct CapturedMessage {
  QtMsgType type = QtDebugMsg;
  QString category;
  QString function;
  int line = 0;
  QString text;
};

// Records every Qt log message sent while it lives, from any thread, so tests can assert
// exact texts. Installs itself as the Qt message handler and puts the previous one back when
// destroyed; captures nest. Messages are not passed on, which keeps expected errors out of
// the test output. A new capture, and clear(), start every LogFloodLimit's spell anew, so that
// it sees the first line of each limited kind whatever was logged before.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture &) = delete;
  LogCapture &operator=(const LogCapture &) = delete;

  QVector<CapturedMessage> messages() const;
  // Texts of the messages of one severity, in the order sent.
  QStringList texts(QtMsgType type) const;
  // All texts regardless of severity.
  QStringList texts() const;
  bool contains(QtMsgType type, const QString &text) const;
  bool isEmpty() const;
  void clear();

  // Turns a raw message text into what a log line shows; the logger installs its own so
  // that captured texts match the lines an administrator reads.
  using TextFilter = QString (*)(const QString &);
  static void setTextFilter(TextFilter filter);

 private:
  static void handler(QtMsgType type, const QMessageLogContext &context, const QString &text);

  mutable QMutex m_mutex;
  QVector<CapturedMessage> m_messages;
  QtMessageHandler m_previousHandler = nullptr;
  LogCapture *m_previousCapture = nullptr;
};

}  // namespace test_support

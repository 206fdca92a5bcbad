/*
 * Diverts Qt's process-wide message handler into the innermost living capture. The static handler
 * finds its target through g_current, and each capture remembers the one before it, so captures
 * form a stack that must be destroyed in reverse order. g_installMutex keeps the target alive
 * while a message is stored, and each capture's own mutex guards its list against readers in other
 * threads.
 */
#include "LogCapture.h"

#include <QMutexLocker>
#include <atomic>

#include "LogFloodLimit.h"

namespace test_support {
namespace {

std::atomic<LogCapture *> g_current{nullptr};
std::atomic<LogCapture::TextFilter> g_textFilter{nullptr};
QMutex g_installMutex;

}  // namespace

LogCapture::LogCapture() {
  QMutexLocker lock(&g_installMutex);
  m_previousCapture = g_current.exchange(this);
  m_previousHandler = qInstallMessageHandler(&LogCapture::handler);
  LogFloodLimit::startNewSpells();
}

LogCapture::~LogCapture() {
  QMutexLocker lock(&g_installMutex);
  // A handler installed while this capture lived (the logger's, say) stays in place.
  const QtMessageHandler current = qInstallMessageHandler(m_previousHandler);
  if (current != &LogCapture::handler) {
    qInstallMessageHandler(current);
  }
  // Nested captures share one handler function, so the outer one receives messages again only
  // through this pointer.
  g_current.store(m_previousCapture);
}

void LogCapture::handler(QtMsgType type, const QMessageLogContext &context, const QString &text) {
  // Held until the line is stored: a socket thread that logs while a test ends its capture must
  // not write into a capture that is gone.
  QMutexLocker installLock(&g_installMutex);
  LogCapture *capture = g_current.load();
  // A thread can enter the handler before the last capture is uninstalled and get the mutex only
  // afterwards; its message is dropped.
  if (capture == nullptr) {
    return;
  }
  CapturedMessage message;
  message.type = type;
  message.category = QString::fromUtf8(context.category != nullptr ? context.category : "");
  // Qt leaves the function null and the line zero where log context is not recorded, as in release
  // builds by default.
  message.function = QString::fromUtf8(context.function != nullptr ? context.function : "");
  message.line = context.line;
  TextFilter filter = g_textFilter.load();
  message.text = filter != nullptr ? filter(text) : text;
  QMutexLocker lock(&capture->m_mutex);
  capture->m_messages.append(message);
}

QVector<CapturedMessage> LogCapture::messages() const {
  QMutexLocker lock(&m_mutex);
  return m_messages;
}

QStringList LogCapture::texts(QtMsgType type) const {
  QMutexLocker lock(&m_mutex);
  QStringList result;
  for (const CapturedMessage &message : m_messages) {
    if (message.type == type) {
      result.append(message.text);
    }
  }
  return result;
}

QStringList LogCapture::texts() const {
  QMutexLocker lock(&m_mutex);
  QStringList result;
  for (const CapturedMessage &message : m_messages) {
    result.append(message.text);
  }
  return result;
}

// Matches a whole message text, not a part of one.
bool LogCapture::contains(QtMsgType type, const QString &text) const {
  return texts(type).contains(text);
}

bool LogCapture::isEmpty() const {
  QMutexLocker lock(&m_mutex);
  return m_messages.isEmpty();
}

void LogCapture::clear() {
  QMutexLocker lock(&m_mutex);
  m_messages.clear();
  LogFloodLimit::startNewSpells();
}

// Shared by all captures and read for each message, so a change does not touch texts already
// stored; null stores them raw.
void LogCapture::setTextFilter(TextFilter filter) { g_textFilter.store(filter); }

}  // namespace test_support

/*
 * Appends a copy of each announced event to a list, in order of arrival, for tests to count and
 * index.
 */
#pragma once

#include <QList>
#include <QObject>

#include "ApplicationLogger.h"

// Collects the events that a logger announces while it lives.
class LogEventRecorder {
 public:
  explicit LogEventRecorder(ApplicationLogger *logger) {
    m_connection = QObject::connect(logger, &ApplicationLogger::logEvent,
                                    [this](const LogEvent &event) { m_events.append(event); });
  }
  // The lambda holds this, so it must not be called once the recorder is gone.
  ~LogEventRecorder() { QObject::disconnect(m_connection); }

  qsizetype count() const { return m_events.size(); }
  const LogEvent &at(qsizetype index) const { return m_events.at(index); }

 private:
  QMetaObject::Connection m_connection;
  QList<LogEvent> m_events;
};

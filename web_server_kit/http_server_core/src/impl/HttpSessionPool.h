#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QTimer>

class HttpSession;

namespace http_server_core_impl {

// The live sessions of one server by id. A lookup counts as use; a session unused for more
// than 30 minutes is deleted at the next service run (every 60 s).
class HttpSessionPool : public QObject {
  Q_OBJECT

 public:
  static constexpr qint64 kIdleLimitMs = 1800000;
  static constexpr int kServiceIntervalMs = 60000;

  explicit HttpSessionPool(QObject *parent);
  ~HttpSessionPool() override;

  // Touches the session it finds; null for an unknown id.
  HttpSession *find(const QByteArray &id);
  // Adopts the session; an entry with the same id is replaced.
  void add(HttpSession *session);
  qsizetype count() const { return m_sessions.size(); }

 public slots:
  void onHttpSessionIsAboutToBeDestroyed(HttpSession *session);
  void service();

 private:
  QHash<QByteArray, HttpSession *> m_sessions;
  QTimer m_serviceTimer;
};

}  // namespace http_server_core_impl

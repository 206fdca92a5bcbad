#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QTimer>
#include <list>

class HttpSession;

namespace http_server_core_impl {

// The live sessions of one server by id. A lookup counts as use; a session unused for more
// than 30 minutes is deleted at the next service run (every 60 s). A session whose cookie has
// never come back belongs to a client that may keep no cookies at all (scripts, API tools): it
// is kept only for a minute, and it is the first to go when the pool is full. Beyond the
// limit the least recently used session is dropped.
class HttpSessionPool : public QObject {
  Q_OBJECT

 public:
  static constexpr qint64 kIdleLimitMs = 1800000;
  static constexpr qint64 kUnreturnedIdleLimitMs = 60000;
  static constexpr int kServiceIntervalMs = 60000;
  static constexpr qsizetype kDefaultMaxCount = 100000;

  explicit HttpSessionPool(QObject *parent);
  ~HttpSessionPool() override;

  // Touches the session it finds; null for an unknown id.
  HttpSession *find(const QByteArray &id);
  // Adopts the session; an entry with the same id is replaced. Drops the least recently used
  // sessions beyond the limit, those whose cookie never came back first.
  void add(HttpSession *session);
  qsizetype count() const { return m_sessions.size(); }
  qsizetype maxCount() const { return m_maxCount; }
  // At least 1; applies at the next add.
  void setMaxCount(qsizetype maxCount) { m_maxCount = qMax<qsizetype>(1, maxCount); }

 public slots:
  void onHttpSessionIsAboutToBeDestroyed(HttpSession *session);
  void service();

 private:
  using Order = std::list<HttpSession *>;
  struct Entry {
    HttpSession *session = nullptr;
    bool isReturned = false;
    Order::iterator position;
  };

  Order &orderOf(const Entry &entry) { return entry.isReturned ? m_returned : m_unreturned; }
  // Forgets the entry and deletes its session.
  void drop(QHash<QByteArray, Entry>::iterator it);
  void dropExpired(Order &order, qint64 idleLimitMs, qint64 now);

  QHash<QByteArray, Entry> m_sessions;
  // Least recently used first.
  Order m_unreturned;
  Order m_returned;
  qsizetype m_maxCount = kDefaultMaxCount;
  // Not a child: the sessions are the pool's only children, so that deleting them oldest
  // first finds each at the head of the children list.
  QTimer m_serviceTimer;
};

}  // namespace http_server_core_impl

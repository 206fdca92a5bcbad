/*
 * Indexes sessions by id in a hash and by use in one of two lists; the list position stored in
 * each entry lets a session leave its list without a search. New sessions enter m_unreturned, and
 * the first find() moves them to m_returned for good. Hash and lists must change together, since
 * eviction and expiry walk the lists and look the id up in the hash.
 */
#include "impl/HttpSessionPool.h"

#include "HttpSession.h"
#include "impl/HttpCoreClock.h"

namespace http_server_core_impl {

HttpSessionPool::HttpSessionPool(QObject *parent) : QObject(parent) {
  connect(&m_serviceTimer, &QTimer::timeout, this, &HttpSessionPool::service);
  m_serviceTimer.start(kServiceIntervalMs);
}

HttpSessionPool::~HttpSessionPool() {
  m_sessions.clear();
  m_unreturned.clear();
  m_returned.clear();
  // In the children's order: a QObject finds a child it loses by a linear search, so deleting
  // them in any other order costs a pass over all the others for each one.
  const QObjectList sessions = children();
  for (QObject *session : sessions) {
    delete session;
  }
}

HttpSession *HttpSessionPool::find(const QByteArray &id) {
  const auto it = m_sessions.find(id);
  if (it == m_sessions.end()) {
    return nullptr;
  }
  Entry &entry = it.value();
  orderOf(entry).erase(entry.position);
  entry.isReturned = true;
  entry.position = m_returned.insert(m_returned.end(), entry.session);
  entry.session->touch();
  return entry.session;
}

void HttpSessionPool::add(HttpSession *session) {
  session->setParent(this);
  connect(session, &HttpSession::isAboutToBeDestroyed, this,
          &HttpSessionPool::onHttpSessionIsAboutToBeDestroyed);
  const auto existing = m_sessions.find(session->id());
  // The replaced session leaves the index but is not deleted here; it stays a child of the pool.
  if (existing != m_sessions.end() && existing.value().session != session) {
    Entry replaced = existing.value();
    orderOf(replaced).erase(replaced.position);
    m_sessions.erase(existing);
    disconnect(replaced.session, nullptr, this, nullptr);
  }
  // Makes room before inserting: with 5 sessions held and the limit lowered to 3, three are
  // dropped and the new one makes 3.
  while (m_sessions.size() >= m_maxCount) {
    Order &victims = m_unreturned.empty() ? m_returned : m_unreturned;
    drop(m_sessions.find(victims.front()->id()));
  }
  Entry entry;
  entry.session = session;
  entry.position = m_unreturned.insert(m_unreturned.end(), session);
  m_sessions.insert(session->id(), entry);
}

void HttpSessionPool::onHttpSessionIsAboutToBeDestroyed(HttpSession *session) {
  if (m_sessions.isEmpty()) {
    return;
  }
  const auto it = m_sessions.find(session->id());
  // Another session may have taken over the id; its entry must stay.
  if (it != m_sessions.end() && it.value().session == session) {
    orderOf(it.value()).erase(it.value().position);
    m_sessions.erase(it);
  }
}

void HttpSessionPool::drop(QHash<QByteArray, Entry>::iterator it) {
  HttpSession *session = it.value().session;
  orderOf(it.value()).erase(it.value().position);
  // The entry goes before the session is deleted, so the destruction signal finds nothing left to
  // erase.
  m_sessions.erase(it);
  delete session;
}

void HttpSessionPool::dropExpired(Order &order, qint64 idleLimitMs, qint64 now) {
  for (auto it = order.begin(); it != order.end();) {
    HttpSession *session = *it;
    // Step on first, because drop() erases the node the iterator stood on.
    ++it;
    if (session->lastTouchTime() + idleLimitMs < now) {
      drop(m_sessions.find(session->id()));
    }
  }
}

void HttpSessionPool::service() {
  const qint64 now = httpCoreNow();
  dropExpired(m_unreturned, kUnreturnedIdleLimitMs, now);
  dropExpired(m_returned, kIdleLimitMs, now);
}

}  // namespace http_server_core_impl

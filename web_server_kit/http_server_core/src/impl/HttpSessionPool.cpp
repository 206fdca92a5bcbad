#include "impl/HttpSessionPool.h"

#include "HttpSession.h"
#include "impl/HttpCoreClock.h"

namespace http_server_core_impl {

HttpSessionPool::HttpSessionPool(QObject *parent) : QObject(parent), m_serviceTimer(this) {
  connect(&m_serviceTimer, &QTimer::timeout, this, &HttpSessionPool::service);
  m_serviceTimer.start(kServiceIntervalMs);
}

HttpSessionPool::~HttpSessionPool() {
  const QHash<QByteArray, HttpSession *> sessions = std::exchange(m_sessions, {});
  for (HttpSession *session : sessions) {
    disconnect(session, nullptr, this, nullptr);
    delete session;
  }
}

HttpSession *HttpSessionPool::find(const QByteArray &id) {
  HttpSession *session = m_sessions.value(id, nullptr);
  if (session != nullptr) {
    session->touch();
  }
  return session;
}

void HttpSessionPool::add(HttpSession *session) {
  session->setParent(this);
  connect(session, &HttpSession::isAboutToBeDestroyed, this,
          &HttpSessionPool::onHttpSessionIsAboutToBeDestroyed);
  m_sessions.insert(session->id(), session);
}

void HttpSessionPool::onHttpSessionIsAboutToBeDestroyed(HttpSession *session) {
  if (m_sessions.isEmpty()) {
    return;
  }
  const auto it = m_sessions.constFind(session->id());
  if (it != m_sessions.cend() && it.value() == session) {
    m_sessions.erase(it);
  }
}

void HttpSessionPool::service() {
  const qint64 now = httpCoreNow();
  for (auto it = m_sessions.begin(); it != m_sessions.end();) {
    HttpSession *session = it.value();
    if (session->lastTouchTime() + kIdleLimitMs < now) {
      it = m_sessions.erase(it);
      delete session;
    } else {
      ++it;
    }
  }
}

}  // namespace http_server_core_impl

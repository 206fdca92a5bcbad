/*
 * Gives each session a random id and a touch time from the core's replaceable clock, and announces
 * its destruction.
 */
#include "HttpSession.h"

#include "RandomUtil.h"
#include "impl/HttpCoreClock.h"

namespace {

constexpr int kSessionIdBytes = 20;

const int kSessionPointerMetaType = qRegisterMetaType<HttpSession *>("HttpSession*");

}  // namespace

HttpSession::HttpSession(QObject *parent)
    : QObject(parent),
      m_id(randomBytes(kSessionIdBytes).toHex()),
      m_lastTouchTime(http_server_core_impl::httpCoreNow()) {
  Q_UNUSED(kSessionPointerMetaType);
}

HttpSession::~HttpSession() {
  // A subclass's own destructor has already run here, so receivers can rely only on this class's
  // state.
  emit isAboutToBeDestroyed(this);
}

void HttpSession::touch() {
  m_lastTouchTime = http_server_core_impl::httpCoreNow();
}

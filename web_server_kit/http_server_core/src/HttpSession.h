#pragma once

#include <QByteArray>
#include <QObject>
#include <QtGlobal>

// The server-side state of one browser, recognised by its "SessionId" cookie. Created only by
// HttpServer::sessionFor and owned by the server's session pool, which deletes it after 30
// minutes without a lookup. Subclasses keep their own per-browser state.
class HttpSession : public QObject {
  Q_OBJECT

 public:
  explicit HttpSession(QObject *parent = nullptr);
  // Emits isAboutToBeDestroyed while the id is still readable.
  ~HttpSession() override;

  // 40 lower-case hexadecimal digits of 20 secure random bytes.
  QByteArray id() const { return m_id; }
  // Monotonic milliseconds of the construction or the last touch.
  qint64 lastTouchTime() const { return m_lastTouchTime; }
  void touch();

 signals:
  void isAboutToBeDestroyed(HttpSession *session);

 private:
  QByteArray m_id;
  qint64 m_lastTouchTime;
};

Q_DECLARE_METATYPE(HttpSession *)

#pragma once

// The web client in Debian's headless chromium against the fixture's server, driven through
// the DevTools protocol (scripts/cdp_driver.py).

#include <QJsonObject>
#include <QJsonValue>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "NativeTestClient.h"
#include "ScriptProcess.h"
#include "TextMarkupType.h"
#include "WebApiTestSupport.h"

namespace web_api_test {

// On a profile of its own, in UTC and American English so that shown times are known; it may
// reach loopback only. Stopped when it goes.
class HeadlessChromium {
 public:
  HeadlessChromium(const QString &program, const QString &profileDir);
  ~HeadlessChromium();

  int devToolsPort() const { return m_devToolsPort; }

 private:
  QProcess m_process;
  int m_devToolsPort = 0;
};

// One tab. A tab in a new browser context has cookies of its own: another user's.
class ChromiumPage {
 public:
  ChromiumPage(int devToolsPort, bool inNewContext);

  QJsonObject run(const QJsonObject &command);
  bool navigate(const QString &url);
  QJsonValue evaluate(const QString &expression);
  bool waitFor(const QString &expression);
  // A PNG of the page, beside the test program's other output.
  void screenshot(const QString &name);
  // Lays the page out as a phone's screen (or a desktop's) of that size.
  void setViewport(int width, int height, bool mobile);
  void setCookie(const QJsonObject &cookie);
  void setFiles(const QString &selector, const QStringList &paths);
  void pressKey(const QString &key, bool shift = false);
  void insertText(const QString &text);
  void allowDownloads(const QString &directory);
  QStringList exceptions();
  // Console errors, failed requests and answers of status 400 and more, in order.
  QStringList problems();

 private:
  QStringList runForList(const QString &command);

  ScriptProcess m_driver;
};

// A server with alice (1) and bob (2) and a browser on its web client.
class ChromiumFixture : public WebApiFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Alice and bob share rooms 10 and 11.
  virtual void addData() { addAliceAndBob({10, 11}); }

  QString clientUrl() const;
  // A further tab in a context of its own, for a second user.
  std::unique_ptr<ChromiumPage> newIsolatedPage();

  // Through the login form; the page then shows a chosen room with its channel open. The
  // routes the page needs are probed first with the user's password, the messages of `roomId`
  // among them unless it is 0.
  void logIn(ChromiumPage *page, const QString &userName, const QString &password,
             qint64 roomId = 10);
  void logIn(const QString &userName, const QString &password, qint64 roomId = 10) {
    logIn(m_page.get(), userName, password, roomId);
  }
  // The session cookie of a new web session of the user, as the login sets it.
  void setSessionCookie(qint64 userId);

  // Through a native client logged in as bob (one for the test); the message's id.
  qint64 sendAsBob(const QString &text, qint64 roomId = 10,
                   TextMarkupType markup = TextMarkupType::TextPlain);
  test_support::NativeTestClient *bob();
  int messageCount(qint64 roomId);

  QString m_chromium;
  QTemporaryDir m_profile;
  std::unique_ptr<HeadlessChromium> m_browser;
  std::unique_ptr<ChromiumPage> m_page;

 private:
  QStringList failingRoutes(const QString &userName, const QString &password, qint64 roomId);

  std::unique_ptr<test_support::NativeTestClient> m_bob;
};

}  // namespace web_api_test

#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace test_support {

// A private X server for tests that need a real window system (screenshots, a tray): Xvfb on a
// display it picks itself (-displayfd), so parallel test runs never collide. Programs started
// through it run on the xcb platform on that display; the platform is fixed once an application
// object exists, so they are children, not the test process itself. Stopped by its pid when
// destroyed.
class XvfbDisplay {
 public:
  XvfbDisplay();
  ~XvfbDisplay();
  XvfbDisplay(const XvfbDisplay &) = delete;
  XvfbDisplay &operator=(const XvfbDisplay &) = delete;

  // False when Xvfb is missing or did not announce its display; error() says why.
  bool isRunning() const;
  QString error() const { return m_error; }
  // ":N".
  QString displayName() const { return m_display; }

  // The test's environment with DISPLAY and QT_QPA_PLATFORM=xcb for a child.
  QProcessEnvironment environment() const;

  struct Run {
    bool finished = false;
    int exitCode = -1;
    QByteArray output;  // standard output and standard error, merged
  };
  // Runs a program on this display to its end.
  Run run(const QString &program, const QStringList &arguments, int limitMillis = 60000) const;

 private:
  QProcess m_xvfb;
  QString m_display;
  QString m_error;
};

}  // namespace test_support

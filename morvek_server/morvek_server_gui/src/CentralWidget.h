#pragma once

#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <QWidget>

class FileSystemEntityLineEdit;
class GreenTimer;
class ListenHostComboBox;
class MButton;
class ProcessViewer;
class QLineEdit;

// The main window's launch form: listen host, port, storage directory and other options of the
// server, the buttons, and the server's output below. Runs the server as a child process and
// starts it again kRestartIntervalMs after it ended while it should keep running.
class CentralWidget : public QWidget {
 public:
  static constexpr int kRestartIntervalMs = 2000;
  // How long stop() waits for a starting server to start and for a stopping one to end.
  static constexpr int kStopWaitMs = 2000;

  explicit CentralWidget(QWidget *parent);
  ~CentralWidget() override;

  // Starts the server when it is not running.
  void start();
  // Ends the server (close request, then kill) and cancels a pending restart.
  void stop();
  void restart();

  // Checks the form itself and logs the first problem.
  bool validateMainOptions() const;
  void saveMainOptions();
  // Built from the stored launch settings.
  QStringList serverArguments() const;
  void setRunningState(bool running);
  void showSettings();

 private:
  void onProcessStateChanged(QProcess::ProcessState state);
  void onProcessErrorOccurred(QProcess::ProcessError error);
  void onFieldEditingFinished();

  QPointer<QProcess> m_process;
  GreenTimer *m_restartTimer = nullptr;
  bool m_keepRunning = false;
  bool m_formChanged = false;

  ListenHostComboBox *m_listenHostField = nullptr;
  QLineEdit *m_portField = nullptr;
  FileSystemEntityLineEdit *m_storageDirField = nullptr;
  QLineEdit *m_otherOptionsField = nullptr;
  // Held as MButton: only its own text setter renders the face again.
  MButton *m_startStopButton = nullptr;
  MButton *m_clearLogButton = nullptr;
  MButton *m_settingsButton = nullptr;
  ProcessViewer *m_processViewer = nullptr;
};

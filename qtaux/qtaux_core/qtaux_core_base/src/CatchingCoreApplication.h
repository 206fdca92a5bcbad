#pragma once

#include <QCoreApplication>

// The application object of the server and of every test program: a DataLayerException that
// escapes an event handler is logged Critical with its quoted text form and the event dropped
// (notify returns false), so one failed database call does not end the program. Any other
// exception passes through.
class CatchingCoreApplication : public QCoreApplication {
  Q_OBJECT

 public:
  CatchingCoreApplication(int &argc, char **argv);
  ~CatchingCoreApplication() override;

  bool notify(QObject *receiver, QEvent *event) override;
};

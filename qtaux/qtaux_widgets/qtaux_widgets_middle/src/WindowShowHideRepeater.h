#pragma once

#include <QList>
#include <QObject>

class QWidget;

// Makes secondary windows follow a master window: they are shown and raised with it, in the order
// they were last activated, and hidden with it (but not when it is only minimized). A child of
// the master.
class WindowShowHideRepeater : public QObject {
  Q_OBJECT

 public:
  // The master's repeater, made on first use.
  static WindowShowHideRepeater *forWindow(QWidget *master);

  void addSlaveWindow(QWidget *window);

  bool eventFilter(QObject *watched, QEvent *event) override;

  // The master first, then the slaves, the last activated at the end.
  const QList<QWidget *> &windows() const { return m_windows; }

 private:
  explicit WindowShowHideRepeater(QWidget *master);

  void showAll();

  QWidget *m_master;
  QList<QWidget *> m_windows;
  bool m_showPending = false;
};

#pragma once

#include <QObject>
#include <QSize>
#include <QString>

#include "UiPrefs.h"

class QTimer;
class QWidget;

// Keeps a window's state and geometry in its UiPrefs: loads them at the window's first show and
// saves them on hide, close and state change, and shortly after the last move or resize. A child
// of the window. Sizes are in 96-dpi units; (-1, -1) means the window's own size hints.
class WidgetUiPrefsKeeper : public QObject {
  Q_OBJECT

 public:
  WidgetUiPrefsKeeper(const QString &profileName, const QString &windowKey, const QSize &defaultSize,
                      const QSize &minimumSize, QWidget *window);
  WidgetUiPrefsKeeper(const QString &profileName, const QString &windowKey, QWidget *window);

  bool eventFilter(QObject *watched, QEvent *event) override;

  // How long a move or resize waits before it is saved; 500 ms unless a test shortens it.
  void setSaveDelay(int milliseconds);
  int saveDelay() const;
  bool isSavePending() const;

 public slots:
  void saveStateAndGeometry();
  void loadStateAndGeometry();

 signals:
  void uiPrefsEvent(const UiPrefsEvent &event);

 private:
  QString m_profileName;
  QString m_windowKey;
  QSize m_defaultSize;
  QSize m_minimumSize;
  QWidget *m_window;
  QTimer *m_saveTimer;
  bool m_loaded = false;
  bool m_shownOnce = false;
};

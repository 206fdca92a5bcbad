#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include "MouseClickWatcherEvent.h"

class QTimer;

// Covers its parent window, dims it and keeps the window's input to itself while it hosts one
// widget: centred, or anchored at a point, always inside a margin, and maximized when the window
// is too narrow for it. It deletes itself (and so the hosted widget) on Escape or Back, on a click
// outside the hosted widget when asked to, and when the hosted widget is destroyed.
class OverlayWidget : public QWidget {
  Q_OBJECT
  Q_PROPERTY(bool isHostedWidgetCurrentlyMaximized READ isHostedWidgetCurrentlyMaximized NOTIFY
                 hostedWidgetCurrentlyMaximizedChanged)

 public:
  // Shows itself at once over the parent.
  explicit OverlayWidget(QWidget *parent);

  // Takes over the widget (a previous one is deleted); an anchor of (0, 0) centres it.
  void setHostedWidget(QWidget *widget, const QPoint &anchor = QPoint());
  QWidget *hostedWidget() const { return m_hostedWidget; }
  void setHostedWidgetAlwaysMaximized(bool alwaysMaximized);
  bool isHostedWidgetCurrentlyMaximized() const { return m_isCurrentlyMaximized; }
  void setCloseOnClickOutside(bool close) { m_closeOnClickOutside = close; }
  void setCloseOnEscape(bool close) { m_closeOnEscape = close; }
  // Shows or hides a direct child of class OverlayWidgetCloseButton, if there is one.
  void setCloseButtonVisible(bool visible);
  int margin() const { return m_margin; }

  void adjustGeometry();
  bool eventFilter(QObject *watched, QEvent *event) override;

 public slots:
  void onClicked(const MouseClickWatcherEvent &event);

 signals:
  void hostedWidgetCurrentlyMaximizedChanged(bool isHostedWidgetCurrentlyMaximized);

 protected:
  bool event(QEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void updateHostedGeometry();

  QPointer<QWidget> m_hostedWidget;
  QPoint m_anchor;
  bool m_isAlwaysMaximized = false;
  bool m_isCurrentlyMaximized = false;
  bool m_closeOnClickOutside = false;
  bool m_closeOnEscape = true;
  int m_margin;
  QPointer<QTimer> m_relayoutTimer;
};

#pragma once

#include <QPointer>
#include <QWidget>

class ToolWidgetTitleBar;

// The box around an embedded tool widget: a title bar above it and, unless it fills its overlay,
// a one-pixel border.
class ToolWidgetFrame : public QWidget {
  Q_OBJECT

 public:
  ToolWidgetFrame(QWidget *toolWidget, QWidget *parent);

  ToolWidgetTitleBar *titleBar() const { return m_titleBar; }

 public slots:
  // Moves the tool widget into a ToolWindow where it was on screen and removes the frame.
  void onUndockRequested();

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  QPointer<QWidget> m_toolWidget;
  ToolWidgetTitleBar *m_titleBar;
};

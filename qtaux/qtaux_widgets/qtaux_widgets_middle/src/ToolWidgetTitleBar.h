#pragma once

#include <QWidget>

class MButton;
class MLabel;

// The title of an embedded tool widget with its undock and close buttons.
class ToolWidgetTitleBar : public QWidget {
  Q_OBJECT

 public:
  ToolWidgetTitleBar(QWidget *toolWidget, QWidget *parent);

  MLabel *titleLabel() const { return m_label; }
  MButton *undockButton() const { return m_undockButton; }
  MButton *closeButton() const { return m_closeButton; }

 signals:
  void closeRequested();
  void undockRequested();

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  void rebuildLayout();

  MLabel *m_label;
  MButton *m_undockButton;
  MButton *m_closeButton;
};

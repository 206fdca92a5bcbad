#pragma once

#include <QMargins>
#include <QPointer>
#include <QWidget>

#include "MCheckBoxesGroup.h"

class MLabel;

namespace mcheck_box_impl {
class AbstractSwitchFigure;
}

// The toolkit's two-state control: a switch figure drawn by the toolkit beside an MLabel with
// the text, in one of five looks. Without a group, radio-mode boxes are exclusive among their
// siblings; a group routes clicks and state changes through itself. Every change of the state
// emits `toggled`.
class MCheckBox : public QWidget {
  Q_OBJECT

 public:
  // Any other value draws a check box.
  enum Mode : int { CheckBox = 0, RadioButton = 1, ToggleSwitch = 2, RotarySwitch = 3, UpDownSwitch = 4 };
  Q_ENUM(Mode)

  MCheckBox(Mode mode, const QString &text, QWidget *parent = nullptr);
  explicit MCheckBox(const QString &text, QWidget *parent = nullptr);
  explicit MCheckBox(QWidget *parent = nullptr);

  bool isChecked() const;
  Mode mode() const { return m_mode; }
  // Null until the box has a text.
  MLabel *label() const { return m_label; }
  mcheck_box_impl::AbstractSwitchFigure *figure() const { return m_figure; }
  MCheckBoxesGroup *group() const { return m_group; }

 signals:
  void toggled(bool isChecked);

 public slots:
  void setText(const QString &text);
  void setChecked(bool checked);
  void toggle();
  void setMode(MCheckBox::Mode mode);
  virtual void onClicked();

 protected:
  void keyPressEvent(QKeyEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

 private:
  friend class MCheckBoxesGroup;

  // The state change itself, with `toggled`.
  void applyChecked(bool checked, bool animate);
  void uncheckRadioSiblings(bool animate);
  void createFigure(bool checked);
  void createLabel(const QString &text);
  void rebuildLayout();

  Mode m_mode;
  mcheck_box_impl::AbstractSwitchFigure *m_figure = nullptr;
  MLabel *m_label = nullptr;
  Qt::Alignment m_labelAlignment = Qt::AlignTop;
  Qt::Alignment m_figureAlignment = Qt::AlignTop;
  QPointer<MCheckBoxesGroup> m_group;
  QMargins m_focusFrameMargins;
};

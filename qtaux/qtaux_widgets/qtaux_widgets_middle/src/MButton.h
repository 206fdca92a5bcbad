#pragma once

#include <QImage>
#include <QPointer>
#include <QPushButton>

#include "MouseClickWatcherEvent.h"
#include "SvgIcon.h"

class MButtonStyleBase;
class MouseClickWatcher;

// The toolkit's push button. It paints its whole face (rounded background, border, icon and text)
// from one cached image in device pixels, rendered again only after `refresh`; the look comes
// from a shared MButtonStyleBase. Mouse input arrives through a MouseClickWatcher. A bound action
// is mirrored: its state shows on the button and a click triggers it.
class MButton : public QPushButton {
  Q_OBJECT

 public:
  MButton(const SvgIcon &icon, const QString &text, QWidget *parent = nullptr);
  MButton(const SvgIcon &icon, QWidget *parent = nullptr);
  explicit MButton(QWidget *parent = nullptr);
  ~MButton() override;

  void setSvgIcon(const SvgIcon &icon);
  // The button's own icon, else the bound action's.
  SvgIcon svgIcon() const;
  void setText(const QString &text);
  // The style must outlive the button.
  void setButtonStyle(MButtonStyleBase *style);
  MButtonStyleBase *buttonStyle() const { return m_style; }
  void setTextVisible(bool visible);
  bool isTextVisible() const { return m_isTextVisible; }

  // Mirrors the action (any QAction) from now on and triggers it on click; with `mirrorText` the
  // button also shows the action's text. An action whose parent is the button dies with it.
  void bindAction(QAction *action, bool mirrorText = true);
  QAction *action() const { return m_action; }

  MouseClickWatcher *clickWatcher() const { return m_watcher; }

  // The face's device-independent size.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 public slots:
  void refresh();
  void refreshCursorStyle();
  void matchToAction();
  void onActionDestroyed();
  void onClicked();
  void onMouseHoverChanged(const MouseClickWatcherEvent &event);

 protected:
  virtual void onMouseLeftButtonPressedChanged(const MouseClickWatcherEvent &event);

  bool eventFilter(QObject *watched, QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  bool hitButton(const QPoint &position) const override;
  void focusInEvent(QFocusEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;
  void changeEvent(QEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;

  QImage renderImage() const;
  QImage renderContent() const;
  QImage renderIcon() const;
  QImage renderText() const;

 private:
  const QImage &image() const;
  QSize imageSize() const;

  MouseClickWatcher *m_watcher;
  MButtonStyleBase *m_style;
  mutable QImage m_image;
  SvgIcon m_icon;
  QPointer<QAction> m_action;
  bool m_isTextVisible = true;
  bool m_mirrorText = false;
};

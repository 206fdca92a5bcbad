#pragma once

#include <QPointer>
#include <QWidget>

#include "MScrollArea.h"

// The base of in-window popups: `popup` shows the box, in an MScrollArea, in a new OverlayWidget
// over the active window, anchored at the mouse pointer or centred. A click outside it closes
// it; the box, its scroll area and its overlay die together.
class PopupBox : public QWidget {
  Q_OBJECT

 public:
  explicit PopupBox(QWidget *parent = nullptr);

  void setCentered(bool centered) { m_isCentered = centered; }
  // The overlay re-fits the box whenever its layout changes.
  void setTrackContentSize(bool track);

  // Over the box's window, or the active window when the box has no parent; without either the
  // box deletes itself.
  void popup();
  void showInOverlay(QWidget *host);

  MScrollArea *scrollArea() const { return m_scrollArea; }

 protected:
  bool event(QEvent *event) override;

 private:
  QPointer<MScrollArea> m_scrollArea;
  bool m_isCentered = false;
  bool m_trackContentSize = false;
};

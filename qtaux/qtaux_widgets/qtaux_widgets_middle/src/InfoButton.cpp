#include "InfoButton.h"

#include "Glyphs.h"
#include "InfoButtonOverlay.h"
#include "InfoButtonStyle.h"

InfoButton::InfoButton(const QString &infoText, QWidget *parent)
    : MButton(parent), m_infoText(infoText) {
  setFocusPolicy(Qt::NoFocus);
  setSvgIcon(Glyphs::information());
  setButtonStyle(InfoButtonStyle::global());
  // Queued: the click's own press and release are over before the overlay starts watching presses.
  connect(this, &QAbstractButton::clicked, this, &InfoButton::onClicked, Qt::QueuedConnection);
}

void InfoButton::onClicked() {
  setCursor(Qt::ArrowCursor);
  auto *overlay = new InfoButtonOverlay(this);
  overlay->updatePosition();
  overlay->show();
  update();
}

/*
 * Shows the box by wrapping it in a scroll area hosted by a new overlay. popup() chooses the host
 * window and showInOverlay() builds the chain. Later layout requests are passed to the scroll area
 * while content tracking is on.
 */
#include "PopupBox.h"

#include <QApplication>
#include <QCursor>

#include "MPaletteWatcher.h"
#include "MScrollArea.h"
#include "OverlayWidget.h"

PopupBox::PopupBox(QWidget *parent) : QWidget(parent) { new MPaletteWatcher(this); }

void PopupBox::setTrackContentSize(bool track) {
  m_trackContentSize = track;
  if (track && m_scrollArea) {
    m_scrollArea->updateGeometry();
  }
}

void PopupBox::popup() {
  // A box that is a window itself has no host of its own and goes over the active window.
  QWidget *host = isWindow() ? QApplication::activeWindow() : window();
  if (!host) {
    qCritical("No activeWindow found");
    deleteLater();
    return;
  }
  showInOverlay(host);
}

void PopupBox::showInOverlay(QWidget *host) {
  auto *overlay = new OverlayWidget(host);
  m_scrollArea = new MScrollArea(this, overlay);
  QPalette palette = m_scrollArea->viewport()->palette();
  palette.setBrush(QPalette::All, QPalette::Window, Qt::transparent);
  m_scrollArea->viewport()->setPalette(palette);
  // A null point makes the overlay centre the box. Host coordinates serve as overlay coordinates,
  // since the overlay covers the host from (0, 0).
  const QPoint anchor = m_isCentered ? QPoint() : host->mapFromGlobal(QCursor::pos());
  overlay->setHostedWidget(m_scrollArea, anchor);
  overlay->setCloseOnClickOutside(true);
  setAutoFillBackground(false);
  connect(this, &QObject::destroyed, overlay, &QObject::deleteLater);
  overlay->show();
}

bool PopupBox::event(QEvent *event) {
  if (event->type() == QEvent::LayoutRequest && m_trackContentSize && m_scrollArea) {
    m_scrollArea->updateGeometry();
  }
  return QWidget::event(event);
}

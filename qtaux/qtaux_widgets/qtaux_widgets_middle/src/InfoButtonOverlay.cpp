/*
 * Shows a rich-text panel over the button's own window and takes it away again. The constructor
 * builds the label, fixes the panel's size from the text and installs event filters; from then on
 * eventFilter drives the rest, moving the panel through updatePosition and closing it. Every way
 * of closing ends in deleteLater, so the object outlives the event being handled, and a repeated
 * call still deletes it once.
 */
#include "InfoButtonOverlay.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

#include "DpiMetrics.h"
#include "InfoButton.h"
#include "MPalette.h"
#include "WidgetPaintUtil.h"

InfoButtonOverlay::InfoButtonOverlay(InfoButton *button)
    : QWidget(button->window()), m_button(button), m_buttonObject(button), m_label(new QLabel(button->infoText(), this)) {
  m_label->setTextFormat(Qt::RichText);
  m_label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  m_label->setWordWrap(true);
  connect(m_label, &QLabel::linkActivated, this, [this](const QString &link) {
    QDesktopServices::openUrl(QUrl(link));
    deleteLater();
  });
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(m_label);
  // Word-wrapped text has a height that depends on the width, so the label is measured at trial
  // widths instead of being asked for one hint.
  QSize size = sizeForAspectRatio(2.0, m_label);
  // A text of one short line would otherwise come out narrower than its longest word, and cut.
  if (size.isValid() && size.width() < m_label->minimumSizeHint().width()) {
    // The height is asked for again at the new width, since the one found for the narrower width
    // no longer fits.
    size = QSize(m_label->minimumSizeHint().width(), m_label->heightForWidth(m_label->minimumSizeHint().width()));
  }
  const QMargins margins = layout->contentsMargins();
  setFixedSize(size.width() + margins.left() + margins.right(), size.height() + margins.top() + margins.bottom());
  // The application filter also sees the events of the button and the window, so eventFilter can
  // run more than once for one event; its branches give the same result when repeated.
  button->installEventFilter(this);
  button->window()->installEventFilter(this);
  qApp->installEventFilter(this);
  // The panel covers the button, which would otherwise keep its hover look.
  QCoreApplication::postEvent(button, new QEvent(QEvent::Leave));
}

QSize InfoButtonOverlay::sizeForAspectRatio(double ratio, const QWidget *widget) {
  if (!widget->hasHeightForWidth()) {
    qCritical("The target must implement QWidget::hasHeightForWidth");
    return QSize(-1, -1);
  }
  int width = 1024;
  int height = widget->heightForWidth(width);
  double step = 0.1;
  QList<QSize> tried;
  for (;;) {
    if (height < 1) {
      qCritical() << "Wrong QWidget::heightForWidth():" << height;
      return QSize(-1, -1);
    }
    const QSize size(width, height);
    if (tried.contains(size) || step < 0.05) {
      return size;
    }
    tried.append(size);
    const double factor = double(width) / double(height) > ratio ? 1 - step : 1 + step;
    width = int(std::trunc(width * factor));
    step *= 0.99;
    height = widget->heightForWidth(width);
  }
}

// Works in the parent window's coordinates. A button 24 wide at x 300 gives right = 300 + 8 - 1 =
// 307, and a panel 200 wide then starts at 108. Near the window's left or top edge the inset wins
// and the panel covers more of the button.
void InfoButtonOverlay::updatePosition() {
  if (!m_button || !parentWidget()) {
    return;
  }
  const QPoint buttonAt = m_button->mapTo(parentWidget(), QPoint(0, 0));
  const int right = buttonAt.x() + int(std::lround(m_button->width() / 3.0)) - 1;
  const int bottom = buttonAt.y() + int(std::lround(m_button->height() / 3.0)) - 1;
  const int inset = DpiMetrics(this).scaled(4);
  const int left = std::max(right - width() + 1, inset);
  const int top = std::max(bottom - height() + 1, inset);
  setGeometry(left, top, width(), height());
}

// Returns false throughout, so a press that closes the panel still reaches the widget under the
// mouse.
bool InfoButtonOverlay::eventFilter(QObject *watched, QEvent *event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const auto *press = static_cast<const QMouseEvent *>(event);
      // The press may be addressed to any widget, so its global position is compared, not the
      // local one.
      if (!rect().contains(mapFromGlobal(press->globalPosition().toPoint()))) {
        deleteLater();
      }
      break;
    }
    case QEvent::Move:
    // The watched object is not checked: any move or resize, such as that of a container of the
    // button, can shift the button within the window.
    case QEvent::Resize:
      updatePosition();
      break;
    case QEvent::Destroy:
      if (watched == m_buttonObject) {
        hide();
        deleteLater();
      }
      break;
    default:
      break;
  }
  return false;
}

void InfoButtonOverlay::mousePressEvent(QMouseEvent *event) {
  // A press on the bare margin closes the panel; one that the label passed up is ignored here and
  // goes on to the parent.
  if (childAt(event->position().toPoint()) == nullptr) {
    deleteLater();
  } else {
    event->ignore();
  }
}

void InfoButtonOverlay::paintEvent(QPaintEvent *) {
  // The button can be gone while the deferred deletion is still pending.
  if (!m_button) {
    return;
  }
  const QPalette &palette = MPalette::forObject(this)->palette();
  const QPalette::ColorGroup group = this->palette().currentColorGroup();
  QPainter painter(this);
  painter.fillRect(rect(), palette.brush(group, QPalette::ToolTipBase));
  WidgetPaintUtil::drawFrame(palette.color(group, QPalette::ToolTipText), &painter);
}

/*
 * Paints a button from a cached image and keeps it in step with a style, a palette and an optional
 * action. Whatever changes the look calls refresh, which drops the image; the next paint or size
 * query renders it anew through image(), with renderImage putting the face around what
 * renderContent joins from icon and text. Clicks from the watcher go through
 * QAbstractButton::click to onClicked, which triggers the action. Changes of the action come back
 * through eventFilter to matchToAction.
 */
#include "MButton.h"

#include <QAction>
#include <QKeyEvent>
#include <QPainter>
#include <cmath>

#include "ColorAdjustment.h"
#include "DpiMetrics.h"
#include "MAction.h"
#include "MButtonStyleBase.h"
#include "MPalette.h"
#include "MouseClickWatcher.h"
#include "WidgetPaintUtil.h"

// The watcher and the style are set in the initializer list because refreshCursorStyle and the
// connections below use both.
MButton::MButton(const SvgIcon &icon, const QString &text, QWidget *parent)
    : QPushButton(parent), m_watcher(new MouseClickWatcher(this)),
      m_style(MButtonStyleBase::defaultStyle()) {
  setSvgIcon(icon);
  setText(text);
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  refreshCursorStyle();
  connect(m_watcher, &MouseClickWatcher::mouseLeftButtonClicked, this, &QAbstractButton::click);
  connect(m_watcher, &MouseClickWatcher::mouseOverTargetEnteredOrLeaved, this, &MButton::onMouseHoverChanged);
  connect(m_watcher, &MouseClickWatcher::mouseLeftButtonPressedChanged, this,
          [this](const MouseClickWatcherEvent &event) { onMouseLeftButtonPressedChanged(event); });
  connect(MPalette::forObject(this), &MPalette::changed, this, &MButton::refresh);
  connect(m_style, &MButtonStyleBase::changed, this, &MButton::refresh);
  connect(this, &QAbstractButton::toggled, this, &MButton::refresh);
}

MButton::MButton(const SvgIcon &icon, QWidget *parent) : MButton(icon, QString(), parent) {}

MButton::MButton(QWidget *parent) : MButton(SvgIcon(), QString(), parent) {}

MButton::~MButton() {
  // Deleting an owned action here lets its destroyed signal reach onActionDestroyed while the
  // MButton members still exist; the base class would delete the child after they are gone. An
  // action with another parent is left alone.
  if (m_action && m_action->parent() == this) {
    delete m_action;
  }
}

void MButton::setSvgIcon(const SvgIcon &icon) {
  m_icon = icon;
  refresh();
}

SvgIcon MButton::svgIcon() const {
  if (m_icon.isNull() && m_action) {
    return MAction::svgIconOf(m_action);
  }
  return m_icon;
}

void MButton::setText(const QString &text) {
  QAbstractButton::setText(text);
  refresh();
}

// The style must not be null, as refreshCursorStyle reads it at once. The old style is
// disconnected so that its later changes no longer redraw this button.
void MButton::setButtonStyle(MButtonStyleBase *style) {
  disconnect(m_style, &MButtonStyleBase::changed, this, &MButton::refresh);
  m_style = style;
  connect(m_style, &MButtonStyleBase::changed, this, &MButton::refresh);
  refresh();
  refreshCursorStyle();
}

void MButton::setTextVisible(bool visible) {
  m_isTextVisible = visible;
  refresh();
}

// Replaces an earlier binding completely before making the new one. Binding null leaves the
// enabled, checked and visible state as last mirrored and just redraws.
void MButton::bindAction(QAction *action, bool mirrorText) {
  if (m_action) {
    m_action->removeEventFilter(this);
    disconnect(m_action, nullptr, this, nullptr);
    disconnect(this, &QAbstractButton::clicked, this, &MButton::onClicked);
  }
  m_action = action;
  m_mirrorText = mirrorText;
  if (!action) {
    refresh();
    return;
  }
  action->installEventFilter(this);
  // If the previous action was destroyed, m_action is already null and the block above was
  // skipped, leaving this connection in place. UniqueConnection then keeps one click from
  // triggering the new action twice.
  connect(this, &QAbstractButton::clicked, this, &MButton::onClicked, Qt::UniqueConnection);
  connect(action, &QObject::destroyed, this, &MButton::onActionDestroyed);
  matchToAction();
}

// A null image marks the cache as stale; rendering waits until image() is called, so several
// changes in a row cost one rendering.
void MButton::refresh() {
  m_image = QImage();
  update();
}

void MButton::refreshCursorStyle() {
  m_watcher->setCursor(m_style->borderWidth() == 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void MButton::matchToAction() {
  if (!m_action) {
    qCritical("m_action == nullptr");
    return;
  }
  setEnabled(m_action->isEnabled());
  setVisible(m_action->isVisible());
  // Checkable has to come before checked, because a button that is not checkable ignores
  // setChecked.
  setCheckable(m_action->isCheckable());
  setChecked(m_action->isChecked());
  setToolTip(m_action->toolTip());
  if (m_mirrorText) {
    setText(m_action->text());
  }
  refresh();
}

void MButton::onActionDestroyed() {
  m_mirrorText = false;
  refresh();
}

// Runs after click() has already toggled a checkable button. If both were unchecked, the button is
// now checked, and triggering the action checks it too, so the two agree again.
void MButton::onClicked() {
  if (!m_action) {
    return;
  }
  if (auto *action = qobject_cast<MAction *>(m_action.data())) {
    bool cancelTrigger = false;
    emit action->clicked(&cancelTrigger);
    if (cancelTrigger) {
      // Receivers of the signal may have destroyed the action, hence the second look at the
      // guarded pointer. On a cancel the button's own toggle is taken back from the action's
      // state.
      if (m_action) {
        setChecked(m_action->isChecked());
      }
      return;
    }
  }
  if (m_action) {
    m_action->activate(QAction::Trigger);
  }
}

void MButton::onMouseHoverChanged(const MouseClickWatcherEvent &event) {
  // The styles read hover from this attribute, so it has to be set before the redraw.
  setAttribute(Qt::WA_UnderMouse, event.isMouseOverTarget());
  refresh();
}

void MButton::onMouseLeftButtonPressedChanged(const MouseClickWatcherEvent &event) {
  // setDown changes the state without emitting pressed or released, so they are emitted by hand
  // below.
  setDown(event.isLeftButtonPressed());
  if (isDown()) {
    emit pressed();
  } else {
    emit released();
  }
  refresh();
}

bool MButton::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_action && event->type() == QEvent::ActionChanged) {
    matchToAction();
  }
  return QPushButton::eventFilter(watched, event);
}

const QImage &MButton::image() const {
  if (m_image.isNull()) {
    m_image = renderImage();
  }
  return m_image;
}

// Converts device pixels back to logical size: a face 36 pixels wide at ratio 1.5 reports 24.
QSize MButton::imageSize() const {
  const QImage &face = image();
  const double ratio = face.devicePixelRatio();
  return QSize(int(std::lround(face.width() / ratio)), int(std::lround(face.height() / ratio)));
}

QSize MButton::sizeHint() const { return imageSize(); }

QSize MButton::minimumSizeHint() const { return imageSize(); }

void MButton::paintEvent(QPaintEvent *) {
  const QImage &face = image();
  const QSize size = imageSize();
  QPainter painter(this);
  // A difference of one pixel, as rounding can cause, is left unscaled to keep the face sharp. A
  // face of 100 in a widget 120 wide at ratio 1.5 is stretched to 180 pixels.
  if (std::abs(size.width() - width()) < 2 && std::abs(size.height() - height()) < 2) {
    painter.drawImage(0, 0, face);
    return;
  }
  const double ratio = devicePixelRatioF();
  const QSize target(int(std::lround(width() * ratio)), int(std::lround(height() * ratio)));
  QImage scaled = face.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  scaled.setDevicePixelRatio(ratio);
  painter.drawImage(0, 0, scaled);
}

// The default handling of a double click would treat it as another press; accepting it also keeps
// it from the parent.
void MButton::mouseDoubleClickEvent(QMouseEvent *event) { event->accept(); }

void MButton::keyPressEvent(QKeyEvent *event) {
  QPushButton::keyPressEvent(event);
  const bool returnKey = event->key() == Qt::Key_Return && event->modifiers() == Qt::NoModifier;
  const bool enterKey = event->key() == Qt::Key_Enter && event->modifiers() == Qt::KeypadModifier;
  if (returnKey || enterKey) {
    click();
  }
}

bool MButton::hitButton(const QPoint &position) const { return rect().contains(position); }

void MButton::focusInEvent(QFocusEvent *event) {
  QPushButton::focusInEvent(event);
  refresh();
}

void MButton::focusOutEvent(QFocusEvent *event) {
  QPushButton::focusOutEvent(event);
  refresh();
}

// Font, palette and enabled state are baked into the image, so a change of any of them makes it
// stale.
void MButton::changeEvent(QEvent *event) {
  QPushButton::changeEvent(event);
  refresh();
}

void MButton::showEvent(QShowEvent *event) {
  QPushButton::showEvent(event);
  if (m_action) {
    // Undoes the blocking done in hideEvent; matchToAction then picks up the action's current
    // state.
    m_action->blockSignals(false);
    matchToAction();
  }
}

void MButton::hideEvent(QHideEvent *event) {
  QPushButton::hideEvent(event);
  if (m_action && m_action->parent() == this) {
    // An owned action emits nothing while its button is hidden, so its triggered signal does not
    // fire then. The mirroring goes on, because ActionChanged is an event and not a signal.
    m_action->blockSignals(true);
  }
}

// Computes in device pixels throughout. With the default style at 96 dpi and ratio 2, content of
// 60 by 32 pixels gets a border of 1.33, side margins of 24 and top and bottom margins of 12,
// which makes 110.67 by 58.67, rounded up to 111 by 59.
QImage MButton::renderImage() const {
  QImage content = renderContent();
  // With ratio 1 the content is drawn pixel for pixel; its real ratio would shrink it.
  content.setDevicePixelRatio(1);
  const double ratio = devicePixelRatioF();
  const double scaleX = logicalDpiX() / 96.0 * ratio;
  const double scaleY = logicalDpiY() / 96.0 * ratio;
  const double border = m_style->borderWidth() * scaleX;
  const QMargins margins = m_style->margins();
  const double left = margins.left() * scaleX;
  const double right = margins.right() * scaleX;
  const double top = margins.top() * scaleY;
  const double bottom = margins.bottom() * scaleY;
  const double width = content.width() + left + right + 2 * border;
  const double height = content.height() + top + bottom + 2 * border;
  // The outline runs along the middle of the border, so half of the shorter side less the border
  // is the largest radius that fits; a larger request ends as a half circle.
  const double radius =
      std::max(0.0, std::min((std::min(width, height) - border) / 2, m_style->cornerRadius() * scaleX));

  QImage face(int(std::ceil(width)), int(std::ceil(height)), QImage::Format_ARGB32_Premultiplied);
  face.fill(Qt::transparent);
  QPainter painter(&face);
  painter.setRenderHint(QPainter::Antialiasing);
  if (border > 0.1) {
    const bool focused = hasFocus();
    const QColor color = focused ? palette().color(QPalette::Highlight) : m_style->borderColor(this);
    // A focused border is at least two logical pixels thick. A style without a border gets no
    // focus ring.
    const double penWidth = focused && 2 * ratio > border ? 2 * ratio : border;
    painter.setPen(QPen(color, penWidth, Qt::SolidLine));
  } else {
    painter.setPen(Qt::NoPen);
  }
  painter.setBrush(QBrush(m_style->backgroundColor(this), Qt::SolidPattern));
  // The rectangle is inset by half the border because the pen is centred on its edge.
  painter.drawRoundedRect(QRectF(border / 2, border / 2, width - border, height - border), radius, radius,
                          Qt::AbsoluteSize);
  if (!content.isNull()) {
    painter.drawImage(QPointF(border + left, border + top), content);
  }
  painter.end();
  // Set after painting, so that the coordinates above stayed plain pixels.
  face.setDevicePixelRatio(ratio);
  return face;
}

QImage MButton::renderContent() const {
  const QImage icon = renderIcon();
  const QImage text = renderText();
  // With one part missing the other is returned as it is, without a gap; with both missing the
  // result is null and the face consists of margins and border.
  if (icon.isNull() || text.isNull()) {
    return icon.isNull() ? text : icon;
  }
  const double ratio = devicePixelRatioF();
  const QFontMetricsF metrics = fontMetrics();
  QImage content;
  QPoint iconAt;
  QPoint textAt;
  if (m_style->isVerticalLayout()) {
    // The gap follows the font: half the height of an x between stacked parts, one average
    // character between parts side by side.
    const int gap = int(metrics.xHeight() * ratio * 0.5);
    const int width = std::max(icon.width(), text.width());
    content = QImage(width, icon.height() + gap + text.height(), QImage::Format_ARGB32_Premultiplied);
    iconAt = QPoint((width - icon.width()) / 2, 0);
    textAt = QPoint((width - text.width()) / 2, icon.height() + gap);
  } else {
    const int gap = int(metrics.averageCharWidth() * ratio);
    content = QImage(icon.width() + gap + text.width(), std::max(icon.height(), text.height()),
                     QImage::Format_ARGB32_Premultiplied);
    textAt = QPoint(icon.width() + gap, 0);
  }
  content.fill(Qt::transparent);
  QImage iconPixels = icon;
  QImage textPixels = text;
  // Ratio 1 on these copies keeps the painter from scaling them down, since the positions are in
  // device pixels.
  iconPixels.setDevicePixelRatio(1);
  textPixels.setDevicePixelRatio(1);
  QPainter painter(&content);
  painter.drawImage(iconAt, iconPixels);
  painter.drawImage(textAt, textPixels);
  painter.end();
  content.setDevicePixelRatio(ratio);
  return content;
}

QImage MButton::renderIcon() const {
  const SvgIcon icon = svgIcon();
  if (icon.isNull()) {
    return QImage();
  }
  QImage image = icon.toImage(QSizeF(m_style->iconSize()), DpiMetrics(this));
  // Icons with colours of their own skip the text colour; a valid iconColor is applied to either
  // kind.
  if (image.isGrayscale()) {
    ColorAdjustment(0, 0, 0, m_style->textColor(this)).adjustImage(image);
  }
  const QColor second = m_style->iconColor(this);
  if (second.isValid()) {
    ColorAdjustment(0, 0, 0, second).adjustImage(image);
  }
  return image;
}

QImage MButton::renderText() const {
  if (!m_isTextVisible || text().isEmpty()) {
    return QImage();
  }
  return WidgetPaintUtil::textToImage(text(), m_style->font(this), m_style->textColor(this),
                                      devicePixelRatioF());
}

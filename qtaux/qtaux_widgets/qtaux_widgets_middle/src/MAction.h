#pragma once

#include <QAction>
#include <QImage>
#include <QSize>

#include "SvgIcon.h"

// A QAction with an SVG icon, a destructive flag and a `clicked` signal whose receivers may cancel
// the trigger. The QIcon follows the action's palette.
class MAction : public QAction {
  Q_OBJECT

 public:
  MAction(const SvgIcon &icon, const QString &text, QObject *parent = nullptr);
  explicit MAction(QObject *parent = nullptr);

  void setSvgIcon(const SvgIcon &icon);
  const SvgIcon &svgIcon() const { return m_svgIcon; }
  // Action widgets show a destructive action's text in red.
  void setDestructive(bool destructive) { m_isDestructive = destructive; }

  // The action's SvgIcon when it is an MAction, else a null icon.
  static const SvgIcon &svgIconOf(const QAction *action);
  // The action's picture at the logical size and pixel ratio: its SvgIcon rendered, or its
  // QIcon's pixmap stretched to that size; the image carries the ratio.
  static QImage iconImage(const QAction *action, const QSize &size, double devicePixelRatio);
  static bool isDestructive(const QAction *action);

 signals:
  // Set *cancelTrigger to true to keep the action from being triggered.
  void clicked(bool *cancelTrigger);

 private:
  void refreshIcon();

  SvgIcon m_svgIcon;
  bool m_isDestructive = false;
};

#pragma once

#include <QProxyStyle>

// The toolkit's widget style: a proxy over the platform's style that draws the toolkit's controls
// itself, with colours from each widget's MPalette and 96-dpi sizes scaled to the device, and
// leaves everything else to the platform style.
class MStyle : public QProxyStyle {
  Q_OBJECT

 public:
  // A new style over `base`, which it takes over as QProxyStyle does.
  static MStyle *create(QStyle *base);

  ~MStyle() override;

 protected:
  explicit MStyle(QStyle *base);
};

/*
 * Formats a ratio as percent text by rounding to whole hundredths of a percent first and padding
 * the decimals afterwards.
 */
#include "PercentUtil.h"

#include <cmath>
#include <limits>

#include "GeneralNumberFormat.h"

QString formatPercent(double part, double whole) {
  if (whole == 0) {
    return QStringLiteral("00.00%");
  }
  double scaled = part / whole * 10000;
  // Half a unit away from zero makes the later cut round to nearest: 2 / 3 gives 6666.67, then
  // 6667.17, cut to 6667 for 66.67%.
  scaled += scaled >= 0 ? 0.5 : -0.5;
  // Cut toward zero into 32 bits; out-of-range and NaN quotients saturate instead of being
  // undefined behaviour.
  qint32 hundredths = 0;
  if (std::isnan(scaled)) {
    hundredths = 0;
  } else if (scaled >= double(std::numeric_limits<qint32>::max())) {
    hundredths = std::numeric_limits<qint32>::max();
  } else if (scaled <= double(std::numeric_limits<qint32>::min())) {
    hundredths = std::numeric_limits<qint32>::min();
  } else {
    hundredths = qint32(scaled);
  }
  QString text = generalNumberText(hundredths / 100.0);
  const qsizetype point = text.indexOf(QLatin1Char('.'));
  // Pads to two decimals: "50" becomes "50.00%" and "12.5" becomes "12.50%".
  if (point < 0) {
    text += QLatin1String(".00%");
  } else if (point == text.size() - 2) {
    text += QLatin1String("0%");
  } else {
    text += QLatin1Char('%');
  }
  return text;
}

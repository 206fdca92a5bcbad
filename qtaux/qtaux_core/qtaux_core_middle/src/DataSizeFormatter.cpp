#include "DataSizeFormatter.h"

#include <QDebug>

namespace DataSizeFormatter {

QString format(qint64 dataSize) {
  if (dataSize < 0) {
    qCritical() << "Invalid dataSize:" << dataSize;
    dataSize = 0;
  }
  const quint64 count = quint64(dataSize);

  // Seven 10-bit groups; the last holds bits 60 to 63.
  constexpr int kGroupCount = 7;
  int groups[kGroupCount];
  for (int i = 0; i < kGroupCount; ++i) {
    groups[i] = int((count >> (10 * i)) & 0x3FF);
  }

  int unit = -1;
  for (int i = kGroupCount - 1; i >= 0; --i) {
    if (groups[i] != 0) {
      unit = i;
      break;
    }
  }
  // 1000 to 1023 of a unit read as a fraction of the next one, keeping the text at 3 digits.
  bool movedUp = false;
  if (unit == -1 || groups[unit] > 999) {
    ++unit;
    movedUp = true;
  }

  QString text = QString::number(movedUp ? 0 : groups[unit]);
  if (unit > 0 && text.size() < 3) {
    const int lower = groups[unit - 1];
    const int fraction = lower * 100 / 1024;
    QString fractionText = QStringLiteral(".");
    if (lower * 100 < 10240) {
      fractionText += QLatin1Char('0');
    }
    fractionText += QString::number(fraction);
    text += text.size() == 1 ? fractionText : fractionText.left(2);
  }

  static const char *const kUnitNames[] = {"B", "KB", "MB", "GB", "TB", "PB", "EB"};
  text += unit >= 0 && unit < kGroupCount ? QLatin1String(kUnitNames[unit]) : QLatin1String("?");
  return text;
}

}  // namespace DataSizeFormatter

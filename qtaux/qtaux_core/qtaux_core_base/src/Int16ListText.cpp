/*
 * Widens the 16-bit values to 64 bits so that both widths share one formatter.
 */
#include "Int16ListText.h"

#include "Int64ListText.h"

void int16ListToString(ToStringBuilder &builder, const QString &name, const QList<qint16> &list) {
  int64ListToString(builder, name, QList<qint64>(list.cbegin(), list.cend()));
}

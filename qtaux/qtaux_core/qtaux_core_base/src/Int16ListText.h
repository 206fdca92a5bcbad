#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

class ToStringBuilder;

// Adds the entry name={1,2,3} ({} when empty): the 16-bit values in decimal joined by ","
// without blanks, as the 64-bit id lists print.
void int16ListToString(ToStringBuilder &builder, const QString &name, const QList<qint16> &list);

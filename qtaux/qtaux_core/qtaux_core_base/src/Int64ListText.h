#pragma once

#include <QList>
#include <QString>

class ToStringBuilder;

// Adds the pair name={3,7,12} (numbers in list order, no blanks; "{}" for none).
void int64ListToString(ToStringBuilder &builder, const QString &name, const QList<qint64> &list);

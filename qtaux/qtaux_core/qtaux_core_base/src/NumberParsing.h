#pragma once

#include <QString>
#include <QtGlobal>

// Integer reading with Qt's C-locale conversion: the whole text must be the number, and a value
// that does not fit the width fails. On failure the output is left as it was.
bool parseUInt8(const QString &text, quint8 &value, int base = 10);
bool parseUInt16(const QString &text, quint16 &value, int base = 10);
bool parseInt64(const QString &text, qint64 &value, int base = 10);

#pragma once

#include <QByteArray>

// Bytes written out as hex text ("18 0a00 0000", spaces allowed), as the tests spell fixtures.
inline QByteArray hex(const char *text) { return QByteArray::fromHex(text); }

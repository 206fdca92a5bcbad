#pragma once

#include <QString>

// The C library's "%g": 6 significant digits, no trailing zeros, exponent form for very large
// and very small values, and exact ties rounded to even as printf does (1234565 gives
// 1.23456e+06; Qt's own formatter would round it up). Always a "." as the decimal point,
// whatever locale the process runs in.
QString generalNumberText(double value);

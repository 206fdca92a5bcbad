#pragma once

#include <QString>
#include <QtGlobal>

// Byte counts for logs and text forms, in binary units without rounding up: 1536 gives 1.50KB,
// 2047 gives 1.99KB.
namespace DataSizeFormatter {

// A negative count is logged and formatted as 0B.
QString format(qint64 dataSize);

}  // namespace DataSizeFormatter

#pragma once

#include <QtGlobal>

namespace qtaux_core_base_impl {

// Size of a tag and the signed 32-bit length or count that follows it.
constexpr qint64 kLengthHeaderSize = 5;

// End of the item whose tag stands at p, for an encoding that must end at limit; -1 when the
// tag is rejected or the item does not fit. For a nested list this checks only its length:
// the caller checks the nested bytes themselves.
qint64 itemEnd(const char *data, qint64 p, qint64 limit);

// Width of one element of the tags whose payload is a count (or byte length) followed by that
// many elements; 0 for every other tag.
int elementWidth(qint8 tag);

}  // namespace qtaux_core_base_impl

#include "ArgType.h"

#include <array>

namespace {

constexpr std::array<const char *, 36> kNames = {
    "Invalid",    "Bool",      "Int8",       "UInt8",         "Int16",      "UInt16",
    "Int32",      "UInt32",    "Int64",      "UInt64",        "Float",      "Double",
    "Int8List",   "UInt8List", "Int16List",  "UInt16List",    "Int32List",  "UInt32List",
    "Int64List",  "UInt64List", "FloatList", "DoubleList",    "ArgList",    "BitArray",
    "ByteArray",  "ByteArrayList", "String", "StringList",    "Point",      "PointF",
    "Size",       "SizeF",     "Line",       "LineF",         "Rect",       "RectF",
};

}  // namespace

ArgType ArgType::fromInt(int value) {
  if (value >= Bool && value <= RectF) {
    return ArgType(static_cast<Value>(value));
  }
  return ArgType(Invalid);
}

QString ArgType::name() const {
  return QString::fromLatin1(kNames[static_cast<size_t>(m_value)]);
}

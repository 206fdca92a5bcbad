#pragma once

#include <QString>
#include <QtGlobal>

// The codec of an encoded video frame. Travels as its number.
class VideoCodingFormat {
 public:
  enum Value : qint8 {
    Undefined = 0,
    H264 = 1,
    H265 = 2,
    VP9 = 3,
    AV1 = 4,
  };

  constexpr VideoCodingFormat(Value value) : m_value(value) {}

  // Any other number gives Undefined, after one Critical log line.
  static VideoCodingFormat fromInt(int intValue);
  constexpr Value value() const { return m_value; }
  constexpr int toInt() const { return m_value; }
  QString name() const;

  constexpr bool operator==(const VideoCodingFormat &other) const = default;

 private:
  Value m_value;
};

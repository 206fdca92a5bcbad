/*
 * Maps video coding format numbers to values and names through one constant table, so both
 * directions agree.
 */
#include "VideoCodingFormat.h"

#include <QDebug>

#include "EnumClassTable.h"

namespace {

// Each row ties an enum value to the text that name() returns, which also appears in the text form
// of a video frame.
constexpr EnumMember kVideoCodingFormatMembers[] = {
    {VideoCodingFormat::Undefined, u"Undefined"},
    {VideoCodingFormat::H264, u"H264"},
    {VideoCodingFormat::H265, u"H265"},
    {VideoCodingFormat::VP9, u"VP9"},
    {VideoCodingFormat::AV1, u"AV1"},
};
constexpr EnumClassTable kVideoCodingFormatTable(kVideoCodingFormatMembers,
                                                 VideoCodingFormat::Undefined,
                                                 EnumClassTable::FromIntWord::UnexpectedIntValue);

}  // namespace

VideoCodingFormat VideoCodingFormat::fromInt(int intValue) {
  return Value(kVideoCodingFormatTable.fromInt(intValue));
}

QString VideoCodingFormat::name() const {
  const int number = m_value;
  // Runtime records word this differently from the stored entities.
  if (!kVideoCodingFormatTable.contains(number)) {
    qCritical() << "Unhandled case:" << number;
    return QString::number(number);
  }
  return kVideoCodingFormatTable.name(number);
}

/*
 * Maps a markup type's number to its enum value, and the value to its name, through one table
 * fixed at compile time.
 */
#include "TextMarkupType.h"

#include "EnumClassTable.h"

namespace {

constexpr EnumMember kTextMarkupTypeMembers[] = {
    {TextMarkupType::TextPlain, u"TextPlain"},       {TextMarkupType::TextHtml, u"TextHtml"},
    {TextMarkupType::TextMarkdown, u"TextMarkdown"}, {TextMarkupType::TextCode, u"TextCode"},
    {TextMarkupType::TextLatex, u"TextLatex"},
};
constexpr EnumClassTable kTextMarkupTypeTable(kTextMarkupTypeMembers, TextMarkupType::TextPlain,
                                              EnumClassTable::FromIntWord::UnexpectedValue);

}  // namespace

// The enum starts at 1, so fromInt(0) falls back to TextPlain, the same value as fromInt(1).
TextMarkupType TextMarkupType::fromInt(int intValue) {
  return Value(kTextMarkupTypeTable.fromInt(intValue));
}

QString TextMarkupType::name() const { return kTextMarkupTypeTable.name(m_value); }

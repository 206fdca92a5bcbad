#include "TextMarkupType.h"

#include "EnumClassTable.h"

namespace {

constexpr EnumMember kMembers[] = {
    {TextMarkupType::TextPlain, u"TextPlain"},
    {TextMarkupType::TextHtml, u"TextHtml"},
    {TextMarkupType::TextMarkdown, u"TextMarkdown"},
    {TextMarkupType::TextCode, u"TextCode"},
    {TextMarkupType::TextLatex, u"TextLatex"},
};
constexpr EnumClassTable kTable(kMembers, TextMarkupType::TextPlain,
                                EnumClassTable::FromIntWord::UnexpectedValue);

}  // namespace

TextMarkupType TextMarkupType::fromInt(int intValue) {
  return Value(kTable.fromInt(intValue));
}

QString TextMarkupType::name() const { return kTable.name(m_value); }

#pragma once

#include "LocalizedText.h"

// The validators' messages in every language, built afresh on each call.
namespace input_validator_impl {

LocalizedText tooShortText();
LocalizedText tooLongText();
LocalizedText fieldLengthText();
LocalizedText userNameRuleText();
LocalizedText userNameNonPrintableText();
LocalizedText passwordRuleText();
LocalizedText passwordCharacterText();
LocalizedText strengthLabelText();
LocalizedText hostNameConsecutiveDotsText();
LocalizedText hostNameCharacterText();
LocalizedText hostNameLeadingDotText();
LocalizedText hostNameTrailingDotText();
LocalizedText portCharacterText();
LocalizedText portRangeText();
LocalizedText emailFormatText();

}  // namespace input_validator_impl

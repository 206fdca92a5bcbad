#pragma once

#include <QtGlobal>

// Language of a localized text. The codes are fixed; message tables list their rows in this
// order.
enum class TextLanguage : qint32 {
  German = 0,
  English = 1,
  Spanish = 2,
  French = 3,
  Hungarian = 4,
  Romanian = 5,
  Russian = 6,
  Turkish = 7,
  Ukrainian = 8,
  Chinese = 9,
};

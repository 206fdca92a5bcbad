#pragma once

#include <QString>

// Adds the TrueType files shipped with the program to Qt's font database; run before the first
// font is made.
class CustomFontsLoader {
 public:
  // The first existing of the binaries directory's "fonts" and the development tree's
  // "third_party/fonts"; empty when neither exists.
  static QString fontsDirectory();
  static void loadCustomFontsFromDisk();
};

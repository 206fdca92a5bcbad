#pragma once

#include <QString>

namespace qtaux_gui_impl {

// Adds every *.ttf file of the directory to the font database, logging what it cannot use. An
// empty name loads nothing: it would stand for the working directory, which at an autostart is
// the home directory.
void loadFontFiles(const QString &directory);

}  // namespace qtaux_gui_impl

#pragma once

#include <QString>

#include "SvgIcon.h"

// The named glyphs compiled into the program: single-colour drawings on a 16 x 16 view box,
// under ":/qtaux_glyphs_impl/<name>.svg". Each accessor loads its glyph on first call and keeps
// it until exit.
namespace Glyphs {

const SvgIcon &arrowDown();
const SvgIcon &arrowLeft();
const SvgIcon &arrowRight();
const SvgIcon &arrowUp();
const SvgIcon &broom();
const SvgIcon &browseFiles();
const SvgIcon &information();
const SvgIcon &paperClip();
const SvgIcon &quit();
const SvgIcon &saveFile();
const SvgIcon &settings();
const SvgIcon &windowClose();
const SvgIcon &windowUndock();

// The glyph of that base name, loaded afresh; null, with a log line, for an unknown name.
SvgIcon load(const QString &name);

}  // namespace Glyphs

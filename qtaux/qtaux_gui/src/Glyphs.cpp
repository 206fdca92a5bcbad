#include "Glyphs.h"

#include <QtGlobal>

// A resource file in a static library is not registered by its own start-up initialiser unless
// something refers to it; registering once more here also covers that.
static void registerGlyphResources() { Q_INIT_RESOURCE(qtaux_glyphs); }

namespace Glyphs {

SvgIcon load(const QString &name) {
  static const bool registered = (registerGlyphResources(), true);
  Q_UNUSED(registered);
  return SvgIcon::fromFile(QStringLiteral(":/qtaux_glyphs_impl/") + name + QStringLiteral(".svg"));
}

#define MORVEK_GLYPH(name)                                    \
  const SvgIcon &name() {                                     \
    static const SvgIcon icon = load(QStringLiteral(#name));  \
    return icon;                                              \
  }

MORVEK_GLYPH(arrowDown)
MORVEK_GLYPH(arrowLeft)
MORVEK_GLYPH(arrowRight)
MORVEK_GLYPH(arrowUp)
MORVEK_GLYPH(broom)
MORVEK_GLYPH(browseFiles)
MORVEK_GLYPH(information)
MORVEK_GLYPH(paperClip)
MORVEK_GLYPH(quit)
MORVEK_GLYPH(saveFile)
MORVEK_GLYPH(settings)
MORVEK_GLYPH(windowClose)
MORVEK_GLYPH(windowUndock)

#undef MORVEK_GLYPH

}  // namespace Glyphs

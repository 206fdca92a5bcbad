#include "impl/CheckMarkIcon.h"

#include <QtGlobal>

// A resource file in a static library is not registered by its own start-up initialiser unless
// something refers to it; registering once more here also covers that.
static void registerStyleResources() { Q_INIT_RESOURCE(qtaux_mstyle); }

namespace mstyle_impl {

const SvgIcon &checkMarkIcon() {
  static const SvgIcon icon = [] {
    registerStyleResources();
    SvgIcon loaded;
    loaded.load(QStringLiteral(":/mstyle_impl/check-mark.svg"));
    return loaded;
  }();
  return icon;
}

}  // namespace mstyle_impl

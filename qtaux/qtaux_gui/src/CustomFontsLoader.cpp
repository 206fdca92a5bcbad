/*
 * Resolves one font directory and hands it to the font file loader; the shipped directory wins
 * even when it holds no fonts, because only its existence is tested.
 */
#include "CustomFontsLoader.h"

#include <QDir>

#include "ApplicationDirs.h"
#include "impl/FontFilesLoader.h"

QString CustomFontsLoader::fontsDirectory() {
  const QString shipped = binariesDir().path() + QStringLiteral("/fonts");
  if (QDir(shipped).exists()) {
    return shipped;
  }
  const QString devkit = devkitRootDir();
  if (!devkit.isEmpty()) {
    const QString thirdParty = devkit + QStringLiteral("/third_party/fonts");
    if (QDir(thirdParty).exists()) {
      return thirdParty;
    }
  }
  return QString();
}

void CustomFontsLoader::loadCustomFontsFromDisk() { qtaux_gui_impl::loadFontFiles(fontsDirectory()); }

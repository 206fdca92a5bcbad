#include "V8ToV9DatabaseConvertor.h"

bool V8ToV9DatabaseConvertor::tryToConvertIfNotExists(const QString &storageDirPath) {
  // The previous format is not read yet, so there is never anything to convert.
  Q_UNUSED(storageDirPath);
  return true;
}

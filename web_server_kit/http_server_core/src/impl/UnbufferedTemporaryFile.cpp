/*
 * Builds the name template in the given directory and fixes the open mode, so a mode passed by the
 * caller has no effect.
 */
#include "impl/UnbufferedTemporaryFile.h"

namespace http_server_core_impl {

UnbufferedTemporaryFile::UnbufferedTemporaryFile(const QString &directory) {
  if (!directory.isEmpty()) {
    setFileTemplate(directory + QStringLiteral("/upload.XXXXXX"));
  }
}

bool UnbufferedTemporaryFile::open(OpenMode mode) {
  Q_UNUSED(mode);
  return QTemporaryFile::open(QIODevice::ReadWrite | QIODevice::Unbuffered);
}

}  // namespace http_server_core_impl

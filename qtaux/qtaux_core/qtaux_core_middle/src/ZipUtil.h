#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

namespace ZipUtil {

// Unpacks every file entry of a ZIP archive held in memory into *output, keyed by its stored
// name with backslashes turned into "/"; directory entries are skipped and a later entry of
// the same name wins. On failure *output is left as it was.
bool extractToMemory(const QByteArray &archiveBytes, QMap<QString, QByteArray> *output);

}  // namespace ZipUtil

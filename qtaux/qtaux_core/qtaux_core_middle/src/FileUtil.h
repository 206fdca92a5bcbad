#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

class QFile;
class QObject;

// Whole-file helpers whose failures are logged at Critical.
namespace FileUtil {

// A QFile opened in the mode, owned by the parent (or the caller when it is null); null on
// failure.
QFile *open(const QString &path, QIODevice::OpenMode mode, QObject *parent);

// The whole file into *output; *output is left as it was on failure.
bool readAll(const QString &path, QByteArray *output);

// Creates or truncates the file and writes all of data.
bool writeAll(const QString &path, const QByteArray &data);

}  // namespace FileUtil

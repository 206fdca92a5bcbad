#pragma once

#include <QString>
#include <QtGlobal>

namespace attachment_file_storage_impl {

// directory/h[0..2)/h[2..4)/h[4..40) where h is the lowercase hex SHA-1 of the id's 8
// little-endian bytes: the digest spreads the files evenly over the two directory levels.
QString attachmentFilePathName(const QString &attachmentsDirectory, qint64 attachmentId);
QString attachmentThumbnailFilePathName(const QString &attachmentFilePathName);

// Creates the directory with its parents; false for a relative path or one that cannot be made.
bool ensureDirectoryExists(const QString &directory);

// Removes the file, then up to three directories above it (the two hash levels and the
// attachments directory) while they hold nothing but hidden entries. True when nothing is left
// at the path, also when nothing was there.
bool removeFileAndEmptiedDirectories(const QString &filePathName);
// The up to three directory levels above the file that hold nothing any more.
void removeEmptiedDirectories(const QString &filePathName);

}  // namespace attachment_file_storage_impl

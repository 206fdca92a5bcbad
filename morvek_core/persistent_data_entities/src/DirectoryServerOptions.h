#pragma once

#include <QByteArray>
#include <QSharedDataPointer>
#include <QString>
#include <QtGlobal>

#include "DirectoryFieldMapping.h"
#include "HostPort.h"

class DirectoryServerOptionsData;

// How the server reaches an LDAP directory server and synchronises users from it: the payload
// of the directory server property. Stored as a positional ArgList of eleven items; the null
// value is stored as empty bytes.
class DirectoryServerOptions {
 public:
  // The null value: switches off, texts empty, interval 0, null host and port, every field
  // mapped to an empty attribute name.
  DirectoryServerOptions();
  // Not null; validates nothing.
  DirectoryServerOptions(bool isDirectoryServerEnabled, const HostPort &hostPort,
                         bool isSslEnabled, const QString &adminDn,
                         const QString &adminPassword, const QString &baseDnForUserAuth,
                         const QString &attrNameForUserAuth, bool isUserSyncEnabled,
                         qint64 userSyncIntervalInMillis,
                         const DirectoryFieldMapping &fieldMapping);
  DirectoryServerOptions(const DirectoryServerOptions &other);
  DirectoryServerOptions(DirectoryServerOptions &&other) noexcept;
  DirectoryServerOptions &operator=(const DirectoryServerOptions &other);
  DirectoryServerOptions &operator=(DirectoryServerOptions &&other) noexcept;
  ~DirectoryServerOptions();

  // Directory off, port 636 over TLS, hourly synchronisation with the built-in mapping.
  static const DirectoryServerOptions &defaultOptions();

  bool isNull() const;
  bool isDirectoryServerEnabled() const;
  const HostPort &hostPort() const;
  bool isSslEnabled() const;
  const QString &adminDn() const;
  const QString &adminPassword() const;
  const QString &baseDnForUserAuth() const;
  const QString &attrNameForUserAuth() const;
  bool isUserSyncEnabled() const;
  qint64 userSyncIntervalInMillis() const;
  const DirectoryFieldMapping &fieldMapping() const;

  // Empty bytes give the null value silently. Otherwise unreadable bytes log the reader's
  // error text and give the null value; an unreadable field mapping alone is logged by its own
  // reader and replaced by the empty mapping, and the options are still read.
  static DirectoryServerOptions fromByteArray(const QByteArray &bytes);
  // Empty when null.
  QByteArray toByteArray() const;

  bool operator==(const DirectoryServerOptions &other) const;

  // The admin password only as its length.
  QString toString() const;

 private:
  QSharedDataPointer<DirectoryServerOptionsData> d;
};

/*
 * Holds the LDAP connection and synchronisation settings in an implicitly shared block, and
 * converts them to and from bytes. Null values point at one static block, while the full
 * constructor allocates its own and clears the null flag. Copies share a block, and nothing here
 * changes it after construction. The writer and the reader must list the same items in the same
 * order, because an item is known only by its position.
 */
#include "DirectoryServerOptions.h"

#include <QDebug>
#include <QSharedData>

#include "ArgList.h"
#include "ArgReader.h"
#include "StringUtil.h"
#include "ToStringBuilder.h"
#include "impl/FormReadLog.h"

// The initialisers here make up the null value. The constructor, both byte conversions, the
// comparison and toString list the fields by hand, so a new field has to be added to each of them.
class DirectoryServerOptionsData : public QSharedData {
 public:
  bool m_isNull = true;
  bool m_isDirectoryServerEnabled = false;
  HostPort m_hostPort;
  bool m_isSslEnabled = false;
  QString m_adminDn;
  QString m_adminPassword;
  QString m_baseDnForUserAuth;
  QString m_attrNameForUserAuth;
  bool m_isUserSyncEnabled = false;
  qint64 m_userSyncIntervalInMillis = 0;
  DirectoryFieldMapping m_fieldMapping;
};

namespace {

const QSharedDataPointer<DirectoryServerOptionsData> &nullDirectoryServerOptionsData() {
  // The static pointer keeps a reference of its own, so the count cannot fall to zero when the
  // last null object goes away. Default construction therefore only raises a counter after the
  // first call.
  static const QSharedDataPointer<DirectoryServerOptionsData> data(new DirectoryServerOptionsData);
  return data;
}

}  // namespace

DirectoryServerOptions::DirectoryServerOptions() : d(nullDirectoryServerOptionsData()) {}

DirectoryServerOptions::DirectoryServerOptions(
    bool isDirectoryServerEnabled, const HostPort &hostPort, bool isSslEnabled,
    const QString &adminDn, const QString &adminPassword, const QString &baseDnForUserAuth,
    const QString &attrNameForUserAuth, bool isUserSyncEnabled, qint64 userSyncIntervalInMillis,
    const DirectoryFieldMapping &fieldMapping)
    : d(new DirectoryServerOptionsData) {
  // The block's initialiser says null, so without this line a filled value would be stored as
  // empty bytes and its settings lost. The block is new and has one owner, so these writes through
  // d do not copy it.
  d->m_isNull = false;
  d->m_isDirectoryServerEnabled = isDirectoryServerEnabled;
  d->m_hostPort = hostPort;
  d->m_isSslEnabled = isSslEnabled;
  d->m_adminDn = adminDn;
  d->m_adminPassword = adminPassword;
  d->m_baseDnForUserAuth = baseDnForUserAuth;
  d->m_attrNameForUserAuth = attrNameForUserAuth;
  d->m_isUserSyncEnabled = isUserSyncEnabled;
  d->m_userSyncIntervalInMillis = userSyncIntervalInMillis;
  d->m_fieldMapping = fieldMapping;
}

// The copy, move and destroy members are defaulted here and not in the header, because
// QSharedDataPointer needs the complete data class to copy or delete the block.
DirectoryServerOptions::DirectoryServerOptions(const DirectoryServerOptions &other) = default;
DirectoryServerOptions::DirectoryServerOptions(DirectoryServerOptions &&other) noexcept = default;
DirectoryServerOptions &DirectoryServerOptions::operator=(const DirectoryServerOptions &other) =
    default;
DirectoryServerOptions &DirectoryServerOptions::operator=(
    DirectoryServerOptions &&other) noexcept = default;
DirectoryServerOptions::~DirectoryServerOptions() = default;

const DirectoryServerOptions &DirectoryServerOptions::defaultOptions() {
  // The interval is 60 * 60 * 1000 = 3600000 ms. User synchronisation is on although the directory
  // itself is off, so the two switches have to be read separately. The value is not null and is
  // therefore stored in full.
  static const DirectoryServerOptions options(false, HostPort(QString(), 636), true, QString(),
                                              QString(), QString(), QString(), true, 3600000,
                                              DirectoryFieldMapping::defaultMapping());
  return options;
}

// The getters are const, so access through d does not detach the block. A returned reference
// points into that block and must not be kept beyond the last object that shares it; assigning to
// this object may release it.
bool DirectoryServerOptions::isNull() const { return d->m_isNull; }
bool DirectoryServerOptions::isDirectoryServerEnabled() const {
  return d->m_isDirectoryServerEnabled;
}
const HostPort &DirectoryServerOptions::hostPort() const { return d->m_hostPort; }
bool DirectoryServerOptions::isSslEnabled() const { return d->m_isSslEnabled; }
const QString &DirectoryServerOptions::adminDn() const { return d->m_adminDn; }
const QString &DirectoryServerOptions::adminPassword() const { return d->m_adminPassword; }
const QString &DirectoryServerOptions::baseDnForUserAuth() const {
  return d->m_baseDnForUserAuth;
}
const QString &DirectoryServerOptions::attrNameForUserAuth() const {
  return d->m_attrNameForUserAuth;
}
bool DirectoryServerOptions::isUserSyncEnabled() const { return d->m_isUserSyncEnabled; }
qint64 DirectoryServerOptions::userSyncIntervalInMillis() const {
  return d->m_userSyncIntervalInMillis;
}
const DirectoryFieldMapping &DirectoryServerOptions::fieldMapping() const {
  return d->m_fieldMapping;
}

DirectoryServerOptions DirectoryServerOptions::fromByteArray(const QByteArray &bytes) {
  if (bytes.isEmpty()) {
    return DirectoryServerOptions();
  }
  ArgReader reader(bytes);
  // Each item is read in its own statement, because C++ does not fix the order in which function
  // arguments are evaluated. Reads placed inside the constructor call could take the items in the
  // wrong order.
  const bool isDirectoryServerEnabled = reader.readBool();
  const QString host = reader.readString();
  const quint16 port = reader.readUInt16();
  const bool isSslEnabled = reader.readBool();
  const QString adminDn = reader.readString();
  const QString adminPassword = reader.readString();
  const QString baseDnForUserAuth = reader.readString();
  const QString attrNameForUserAuth = reader.readString();
  const bool isUserSyncEnabled = reader.readBool();
  const qint64 userSyncIntervalInMillis = reader.readInt64();
  // Read whatever happened before: a damaged mapping alone must not lose the connection
  // settings.
  const DirectoryFieldMapping fieldMapping =
      DirectoryFieldMapping::fromByteArray(reader.readByteArray());
  // One check after the last read covers all the items, and on an error none of the locals is
  // used. Damage inside the mapping's bytes is found by the mapping's own reader, so it does not
  // show up here.
  if (reader.hasError()) {
    logFormReaderError(reader.errorText());
    return DirectoryServerOptions();
  }
  return DirectoryServerOptions(isDirectoryServerEnabled, HostPort(host, port), isSslEnabled,
                                adminDn, adminPassword, baseDnForUserAuth, attrNameForUserAuth,
                                isUserSyncEnabled, userSyncIntervalInMillis, fieldMapping);
}

QByteArray DirectoryServerOptions::toByteArray() const {
  // Writing the items of a null value would give a list that reads back as non-null options with
  // empty fields, so null leaves as no bytes at all.
  if (d->m_isNull) {
    return QByteArray();
  }
  ArgList args;
  args.addBool(d->m_isDirectoryServerEnabled);
  // Host and port go in as two separate items; fromByteArray joins them into a HostPort again.
  args.addString(d->m_hostPort.host());
  args.addUInt16(d->m_hostPort.port());
  args.addBool(d->m_isSslEnabled);
  args.addString(d->m_adminDn);
  args.addString(d->m_adminPassword);
  args.addString(d->m_baseDnForUserAuth);
  args.addString(d->m_attrNameForUserAuth);
  args.addBool(d->m_isUserSyncEnabled);
  args.addInt64(d->m_userSyncIntervalInMillis);
  // Nesting the mapping as one byte array makes its varying number of pairs count as a single item
  // here, so this list keeps a fixed length.
  args.addByteArray(d->m_fieldMapping.toByteArray());
  return args.toByteArray();
}

bool DirectoryServerOptions::operator==(const DirectoryServerOptions &other) const {
  // Copies and null values usually share a block, and the same block means equal content, so the
  // field comparison is skipped. Otherwise the null flag is compared as well, which keeps null
  // apart from options built with the same empty values.
  if (d == other.d) {
    return true;
  }
  return d->m_isNull == other.d->m_isNull &&
         d->m_isDirectoryServerEnabled == other.d->m_isDirectoryServerEnabled &&
         d->m_hostPort == other.d->m_hostPort && d->m_isSslEnabled == other.d->m_isSslEnabled &&
         d->m_adminDn == other.d->m_adminDn && d->m_adminPassword == other.d->m_adminPassword &&
         d->m_baseDnForUserAuth == other.d->m_baseDnForUserAuth &&
         d->m_attrNameForUserAuth == other.d->m_attrNameForUserAuth &&
         d->m_isUserSyncEnabled == other.d->m_isUserSyncEnabled &&
         d->m_userSyncIntervalInMillis == other.d->m_userSyncIntervalInMillis &&
         d->m_fieldMapping == other.d->m_fieldMapping;
}

QString DirectoryServerOptions::toString() const {
  ToStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(
      QStringLiteral("DirectoryServerOptions::toString")));
  // A null value takes the same path as any other: the flag comes first, and the default fields
  // follow it.
  builder.addBool(QStringLiteral("m_isNull"), d->m_isNull);
  builder.addBool(QStringLiteral("m_isDirectoryServerEnabled"), d->m_isDirectoryServerEnabled);
  builder.add(QStringLiteral("m_hostPort.toString()"), d->m_hostPort.toString());
  builder.addBool(QStringLiteral("m_isSslEnabled"), d->m_isSslEnabled);
  builder.add(QStringLiteral("m_adminDn"), d->m_adminDn);
  builder.add(QStringLiteral("m_adminPassword.size()"),
              QString::number(d->m_adminPassword.size()));
  builder.add(QStringLiteral("m_baseDnForUserAuth"), d->m_baseDnForUserAuth);
  builder.add(QStringLiteral("m_attrNameForUserAuth"), d->m_attrNameForUserAuth);
  builder.addBool(QStringLiteral("m_isUserSyncEnabled"), d->m_isUserSyncEnabled);
  builder.add(QStringLiteral("m_userSyncIntervalInMillis"),
              QString::number(d->m_userSyncIntervalInMillis));
  builder.add(QStringLiteral("m_fieldMapping.toString()"), d->m_fieldMapping.toString());
  return builder.toString();
}

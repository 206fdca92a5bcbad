/*
 * Reads the JSON description of the test data into a TestDataFillerConfig. fromJsonConfigFile
 * loads and parses the file, ends the process if either step fails, and then takes each key
 * through dirList() or count(). Those two turn absent or mistyped values into an empty list or 0
 * instead of reporting them. The finished object is logged through toString(), which makes the log
 * the place to see what was really understood.
 */
#include "TestDataFillerConfig.h"

#include <QDebug>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <limits>

#include "FatalExit.h"
#include "FileUtil.h"
#include "ToStringBuilder.h"

namespace {

// Each entry below the configuration's own directory, also an absolute one.
QStringList dirList(const QJsonObject &object, const char *key, const QString &baseDir) {
  // A missing key or a value that is no array gives an empty list. With the base /data/cfg the
  // entry "texts" becomes /data/cfg/texts, and "/texts" becomes /data/cfg//texts, still below the
  // base.
  QStringList dirs;
  for (const QJsonValue &entry : object.value(QLatin1String(key)).toArray()) {
    dirs.append(baseDir + QLatin1Char('/') + entry.toString());
  }
  return dirs;
}

// 0 unless the value is a whole number within 32 bits.
qint32 count(const QJsonObject &object, const char *key) {
  // Read as 64 bits so that the range can be checked before narrowing. 3000000000 exceeds
  // 2147483647 and gives 0 rather than a wrapped number; "12" as a string and 1.5 give the default
  // 0; -5 passes unchanged.
  const qint64 value = object.value(QLatin1String(key)).toInteger(0);
  if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max()) {
    return 0;
  }
  return static_cast<qint32>(value);
}

}  // namespace

TestDataFillerConfig TestDataFillerConfig::fromJsonConfigFile(const QString &path) {
  QByteArray bytes;
  if (!FileUtil::readAll(path, &bytes)) {
    qCritical() << "Cannot read config file:" << path;
    fatalExit(1);
  }
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
  if (error.error != QJsonParseError::NoError) {
    qCritical() << QStringLiteral("Json parse error: ") + error.errorString();
    fatalExit(1);
  }
  // If the root is valid JSON but not an object, this is an empty object, and the lists stay empty
  // and the counts 0.
  const QJsonObject object = document.object();
  // Directories hang on the place of the file, not on the working directory. The working directory
  // matters only for resolving a relative `path` here.
  const QString baseDir = QFileInfo(path).absolutePath();
  TestDataFillerConfig config;
  config.m_charactersDirs = dirList(object, "characters_dirs", baseDir);
  config.m_publicRoomNamesDirs = dirList(object, "public_room_names_dirs", baseDir);
  config.m_textsDirs = dirList(object, "texts_dirs", baseDir);
  config.m_attachmentsDirs = dirList(object, "attachments_dirs", baseDir);
  config.m_totalNumberOfUsers = count(object, "total_number_of_users");
  config.m_minUsersInPublicRoom = count(object, "min_users_in_public_room");
  config.m_maxUsersInPublicRoom = count(object, "max_users_in_public_room");
  config.m_numberOfPrivateRoomsPerUser = count(object, "number_of_private_rooms_per_user");
  config.m_totalNumberOfPublicRooms = count(object, "total_number_of_public_rooms");
  config.m_totalNumberOfTextMessages = count(object, "total_number_of_text_messages");
  config.m_totalNumberOfAttachments = count(object, "total_number_of_attachments");
  qDebug() << config.toString();
  return config;
}

// Labels are the member names, not the JSON keys, and a list is joined with commas into one value.
// A new field has to be added here as well as in fromJsonConfigFile to show up in the log.
QString TestDataFillerConfig::toString() const {
  ToStringBuilder builder(QStringLiteral("TestDataFillerConfig"));
  const QString separator = QStringLiteral(", ");
  builder.add(QStringLiteral("m_charactersDirs"), m_charactersDirs.join(separator));
  builder.add(QStringLiteral("m_publicRoomNamesDirs"), m_publicRoomNamesDirs.join(separator));
  builder.add(QStringLiteral("m_textsDirs"), m_textsDirs.join(separator));
  builder.add(QStringLiteral("m_attachmentsDirs"), m_attachmentsDirs.join(separator));
  const auto addCount = [&](const char *name, qint32 value) {
    builder.add(QLatin1String(name), QString::number(value));
  };
  addCount("m_totalNumberOfUsers", m_totalNumberOfUsers);
  addCount("m_minUsersInPublicRoom", m_minUsersInPublicRoom);
  addCount("m_maxUsersInPublicRoom", m_maxUsersInPublicRoom);
  addCount("m_numberOfPrivateRoomsPerUser", m_numberOfPrivateRoomsPerUser);
  addCount("m_totalNumberOfPublicRooms", m_totalNumberOfPublicRooms);
  addCount("m_totalNumberOfTextMessages", m_totalNumberOfTextMessages);
  addCount("m_totalNumberOfAttachments", m_totalNumberOfAttachments);
  return builder.toString();
}

/*
 * Turns maps, entity pages, relations and charts into bytes that fit in one message item, and
 * reads them back. Two of the maps are packed as fixed-size records with no header; the other
 * forms are written as ArgLists, and larger ones nest the bytes of smaller ones, so a chart holds
 * two packed maps and a relation list. Each byte reader fills local values first and assigns its
 * output just before returning true, so a failed read leaves the caller's object as it was.
 * Refusals are logged through flood limits shared across calls.
 */
#include "impl/NetworkMessageUtil.h"

#include <QDebug>
#include <QtEndian>
#include <source_location>

#include "LogFloodLimit.h"
#include "LoggerAt.h"
#include "UserToRoomRelationSet.h"
#include "impl/EntityForms.h"

namespace client_server_protocol_impl {
namespace {

// 8 bytes of key and 1 byte of status. Writer and reader both step by this number, so it must
// change together with the record layout.
constexpr qsizetype kPresenceRecordSize = 9;
// Two 8-byte integers, key then value.
constexpr qsizetype kPairRecordSize = 16;

// The forms below come from a peer inside its messages: one line per spell for each kind. A
// collection whose element failed has its own kind, so that one broken form still gives both
// the element's line and the collection's.
LogFloodLimit g_wrongArgsLog;
LogFloodLimit g_wrongElementLog;

// The default location is taken at the call, so the line names the reader that refused the form,
// not this helper. The argument text is built only once the limit has admitted the line.
void logWrongArgs(const ArgList &args,
                  std::source_location where = std::source_location::current(),
                  LogFloodLimit *limit = &g_wrongArgsLog) {
  if (const LogFloodLimit::Admission admission = limit->admit()) {
    loggerAt(where).critical() << "Wrong args:" << args.toString() << admission;
  }
}

bool parseArgs(const QByteArray &bytes, ArgList *args,
               std::source_location where = std::source_location::current()) {
  if (!ArgList::fromByteArray(bytes, args)) {
    // One limit for all callers of this function, whatever form they were reading.
    static LogFloodLimit s_limit;
    if (const LogFloodLimit::Admission admission = s_limit.admit()) {
      loggerAt(where).critical() << "Cannot create args" << admission;
    }
    return false;
  }
  return true;
}

// The outer list's "Wrong args:" follows the element reader's own line.
template <typename E>
bool readElementList(const QByteArray &bytes, QList<E> *out,
                     bool (*readElement)(const QByteArray &, E *),
                     std::source_location where = std::source_location::current()) {
  // One bad element refuses the whole list. The elements gather in a local list, so those read
  // before the failure never reach the caller; a list of no items reads as empty and succeeds.
  ArgList args;
  if (!parseArgs(bytes, &args, where)) {
    return false;
  }
  QList<E> elements;
  elements.reserve(args.count());
  for (qsizetype i = 0; i < args.count(); ++i) {
    QByteArray elementBytes;
    E element;
    if (!args.getByteArray(i, &elementBytes) || !readElement(elementBytes, &element)) {
      // Uses the element limit because the element's reader may just have logged under the default
      // one, and the two lines would otherwise compete for the same admission.
      logWrongArgs(args, where, &g_wrongElementLog);
      return false;
    }
    elements.append(std::move(element));
  }
  *out = std::move(elements);
  return true;
}

}  // namespace

// Flattens the map to alternating key and value items in ascending key order: {5: a, 9: b} becomes
// [5, a, 9, b].
ArgList NetworkMessageUtil::toArgs(const QMap<qint64, QByteArray> &map) {
  ArgList args;
  for (auto it = map.cbegin(); it != map.cend(); ++it) {
    args.addInt64(it.key());
    args.addByteArray(it.value());
  }
  return args;
}

QByteArray NetworkMessageUtil::toByteArray(const QMap<qint64, QByteArray> &map) {
  return toArgs(map).toByteArray();
}

// Takes the items in steps of two, key at i and value at i + 1. A repeated key keeps its last
// value, since insert replaces the earlier one.
bool NetworkMessageUtil::fromArgs(const ArgList &args, QMap<qint64, QByteArray> *map) {
  QMap<qint64, QByteArray> read;
  for (qsizetype i = 0; i < args.count(); i += 2) {
    qint64 key = 0;
    QByteArray value;
    if (!args.getInt64(i, &key) || !args.getByteArray(i + 1, &value)) {
      logWrongArgs(args);
      return false;
    }
    read.insert(key, value);
  }
  *map = std::move(read);
  return true;
}

bool NetworkMessageUtil::fromByteArray(const QByteArray &bytes, QMap<qint64, QByteArray> *map) {
  ArgList args;
  if (!parseArgs(bytes, &args)) {
    return false;
  }
  // An odd count means a key without its value, so it is refused before any pair is read.
  if (args.count() % 2 != 0) {
    logWrongArgs(args);
    return false;
  }
  return fromArgs(args, map);
}

QByteArray NetworkMessageUtil::toByteArray(const QMap<qint64, PresenceStatus> &map) {
  // The buffer may start uninitialized because the loop writes all 9 bytes of every record: two
  // entries make 18 bytes, filled from 0 to 17.
  QByteArray bytes(map.size() * kPresenceRecordSize, Qt::Uninitialized);
  char *out = bytes.data();
  for (auto it = map.cbegin(); it != map.cend(); ++it) {
    qToLittleEndian<qint64>(it.key(), out);
    // The status number is cut to one signed byte, so only numbers from -128 to 127 survive the
    // trip. -1 is stored as 0xFF and read back as -1 through the qint8 cast in the reader.
    out[8] = static_cast<char>(static_cast<qint8>(it.value().toInt()));
    out += kPresenceRecordSize;
  }
  return bytes;
}

bool NetworkMessageUtil::fromByteArray(const QByteArray &bytes,
                                       QMap<qint64, PresenceStatus> *map) {
  QMap<qint64, PresenceStatus> read;
  const char *data = bytes.constData();
  // Goes on while a whole record remains. With 20 bytes, records are read at offsets 0 and 9, and
  // the loop stops at 18 with 2 bytes left. A repeated key keeps its last status.
  for (qsizetype offset = 0; bytes.size() - offset >= kPresenceRecordSize;
       offset += kPresenceRecordSize) {
    const qint64 key = qFromLittleEndian<qint64>(data + offset);
    const qint8 code = static_cast<qint8>(data[offset + 8]);
    read.insert(key, PresenceStatus::fromInt(code));
  }
  *map = std::move(read);
  return true;
}

// Key at byte 0 and value at byte 8 of each record, both little-endian whatever the host's byte
// order.
QByteArray NetworkMessageUtil::toByteArray(const QMap<qint64, qint64> &map) {
  QByteArray bytes(map.size() * kPairRecordSize, Qt::Uninitialized);
  char *out = bytes.data();
  for (auto it = map.cbegin(); it != map.cend(); ++it) {
    qToLittleEndian<qint64>(it.key(), out);
    qToLittleEndian<qint64>(it.value(), out + 8);
    out += kPairRecordSize;
  }
  return bytes;
}

bool NetworkMessageUtil::fromByteArray(const QByteArray &bytes, QMap<qint64, qint64> *map) {
  // The test is for multiples of 8, not of the 16-byte record: 20 bytes are refused, 24 are
  // accepted.
  if (bytes.size() % 8 != 0) {
    static LogFloodLimit s_limit;
    if (const LogFloodLimit::Admission admission = s_limit.admit()) {
      qCritical() << "Invalid byteArray.length():" << bytes.size() << admission;
    }
    return false;
  }
  // From the end towards the start, so the first occurrence of a key is applied last and wins.
  QMap<qint64, qint64> read;
  const char *data = bytes.constData();
  // With 24 bytes, the pair at 8 to 23 is read, then end is 8 and the loop stops, leaving bytes 0
  // to 7 unread.
  for (qsizetype end = bytes.size(); end >= kPairRecordSize; end -= kPairRecordSize) {
    const char *record = data + end - kPairRecordSize;
    read.insert(qFromLittleEndian<qint64>(record), qFromLittleEndian<qint64>(record + 8));
  }
  *map = std::move(read);
  return true;
}

QByteArray NetworkMessageUtil::toByteArray(const EntityPage &page) {
  ArgList args;
  args.addInt64(page.firstEntityId());
  args.addInt64(page.lastEntityId());
  args.addByteArray(page.digest());
  return args.toByteArray();
}

bool NetworkMessageUtil::fromByteArray(const QByteArray &bytes, EntityPage *page) {
  ArgList args;
  if (!parseArgs(bytes, &args)) {
    return false;
  }
  qint64 first = 0;
  qint64 last = 0;
  QByteArray digest;
  // Items are taken by position, so this order must match the writer's: first id, last id, digest.
  if (!args.getInt64(0, &first) || !args.getInt64(1, &last) || !args.getByteArray(2, &digest)) {
    logWrongArgs(args);
    return false;
  }
  *page = EntityPage(first, last, digest);
  return true;
}

QByteArray NetworkMessageUtil::toByteArray(const EntityPageList &pages) {
  // The lambda's parameter type picks the EntityPage overload; the bare name toByteArray would
  // stand for the whole overload set.
  return writeElementForms(pages, [](const EntityPage &page) { return toByteArray(page); });
}

bool NetworkMessageUtil::fromByteArray(const QByteArray &bytes, EntityPageList *pages) {
  QList<EntityPage> list;
  // The expected function pointer type selects the single-page overload of fromByteArray.
  if (!readElementList<EntityPage>(bytes, &list, &NetworkMessageUtil::fromByteArray)) {
    return false;
  }
  *pages = EntityPageList(list);
  return true;
}

QByteArray NetworkMessageUtil::toByteArray(const UserToRoomRelation &relation) {
  ArgList args;
  args.addInt64(relation.userId());
  args.addInt64(relation.roomId());
  // The properties travel as their own nested byte form. Their reader returns a value and no
  // success flag, so this form's reader reports no failure for them.
  args.addByteArray(relation.properties().toByteArray());
  return args.toByteArray();
}

bool NetworkMessageUtil::fromByteArray(const QByteArray &bytes, UserToRoomRelation *relation) {
  ArgList args;
  if (!parseArgs(bytes, &args)) {
    return false;
  }
  qint64 userId = 0;
  qint64 roomId = 0;
  QByteArray properties;
  if (!args.getInt64(0, &userId) || !args.getInt64(1, &roomId) ||
      !args.getByteArray(2, &properties)) {
    logWrongArgs(args);
    return false;
  }
  *relation =
      UserToRoomRelation(userId, roomId, UserToRoomRelationProperties::fromByteArray(properties));
  return true;
}

QByteArray NetworkMessageUtil::toByteArray(const QList<UserToRoomRelation> &relations) {
  return writeElementForms(relations,
                          [](const UserToRoomRelation &relation) { return toByteArray(relation); });
}

bool NetworkMessageUtil::fromByteArray(const QByteArray &bytes,
                                       QList<UserToRoomRelation> *relations) {
  return readElementList<UserToRoomRelation>(bytes, relations, &NetworkMessageUtil::fromByteArray);
}

QByteArray NetworkMessageUtil::toByteArray(const UsersToRoomsChart &chart) {
  ArgList args;
  args.addInt64(chart.targetUserId());
  args.addByteArray(toByteArray(chart.userIdToLastModifiedPairs()));
  args.addByteArray(toByteArray(chart.roomIdToLastModifiedPairs()));
  args.addByteArray(toByteArray(chart.userToRoomRelations().relations()));
  return args.toByteArray();
}

bool NetworkMessageUtil::fromByteArray(const QByteArray &bytes, UsersToRoomsChart *chart) {
  ArgList args;
  if (!parseArgs(bytes, &args)) {
    return false;
  }
  qint64 targetUserId = 0;
  QByteArray userPairs;
  QByteArray roomPairs;
  QByteArray relationBytes;
  if (!args.getInt64(0, &targetUserId) || !args.getByteArray(1, &userPairs) ||
      !args.getByteArray(2, &roomPairs) || !args.getByteArray(3, &relationBytes)) {
    logWrongArgs(args);
    return false;
  }
  QMap<qint64, qint64> userIdToLastModified;
  QMap<qint64, qint64> roomIdToLastModified;
  QList<UserToRoomRelation> relations;
  // Stops at the first nested form that fails, so the later ones are neither read nor logged.
  if (!fromByteArray(userPairs, &userIdToLastModified) ||
      !fromByteArray(roomPairs, &roomIdToLastModified) ||
      !fromByteArray(relationBytes, &relations)) {
    // The location is spelled out only to reach the third parameter. The limit is the one the
    // relation list uses too, so both lines count against it.
    logWrongArgs(args, std::source_location::current(), &g_wrongElementLog);
    return false;
  }
  *chart = UsersToRoomsChart(targetUserId, userIdToLastModified, roomIdToLastModified,
                             UserToRoomRelationSet(relations));
  return true;
}

}  // namespace client_server_protocol_impl

#include "ArgMap.h"

namespace {

template <typename T>
ArgList oneItemList(void (ArgList::*writer)(T), T value) {
  ArgList list;
  (list.*writer)(value);
  return list;
}

}  // namespace

bool ArgMap::fromByteArray(const QByteArray &bytes, ArgMap *out) {
  ArgList pairs;
  if (!ArgList::fromByteArray(bytes, &pairs) || pairs.count() % 2 != 0) {
    return false;
  }
  QMap<qint16, ArgList> map;
  for (qsizetype i = 0; i < pairs.count(); i += 2) {
    qint16 key = 0;
    QByteArray valueBytes;
    ArgList value;
    if (!pairs.getInt16(i, &key) || !pairs.getByteArray(i + 1, &valueBytes) ||
        !ArgList::fromByteArray(valueBytes, &value) || value.count() != 1) {
      return false;
    }
    map.insert(key, value);
  }
  out->m_map = map;
  return true;
}

QByteArray ArgMap::toByteArray() const {
  ArgList pairs;
  for (auto it = m_map.cbegin(); it != m_map.cend(); ++it) {
    pairs.addInt16(it.key());
    pairs.addByteArray(it.value().toByteArray());
  }
  return pairs.toByteArray();
}

void ArgMap::insertBool(qint16 key, bool value) {
  m_map.insert(key, oneItemList(&ArgList::addBool, value));
}

void ArgMap::insertInt8(qint16 key, qint8 value) {
  m_map.insert(key, oneItemList(&ArgList::addInt8, value));
}

void ArgMap::insertInt32(qint16 key, qint32 value) {
  m_map.insert(key, oneItemList(&ArgList::addInt32, value));
}

void ArgMap::insertInt64(qint16 key, qint64 value) {
  m_map.insert(key, oneItemList(&ArgList::addInt64, value));
}

void ArgMap::insertInt64List(qint16 key, const QList<qint64> &value) {
  m_map.insert(key, oneItemList<const QList<qint64> &>(&ArgList::addInt64List, value));
}

void ArgMap::insertByteArray(qint16 key, const QByteArray &value) {
  m_map.insert(key, oneItemList<const QByteArray &>(&ArgList::addByteArray, value));
}

void ArgMap::insertString(qint16 key, const QString &value) {
  m_map.insert(key, oneItemList<const QString &>(&ArgList::addString, value));
}

void ArgMap::insertStringList(qint16 key, const QStringList &value) {
  m_map.insert(key, oneItemList<const QStringList &>(&ArgList::addStringList, value));
}

template <typename T>
bool ArgMap::tryGet(qint16 key, bool (ArgList::*getter)(qsizetype, T *) const, T *out) const {
  const auto it = m_map.constFind(key);
  return it != m_map.cend() && (it.value().*getter)(0, out);
}

bool ArgMap::tryGetBool(qint16 key, bool *out) const {
  return tryGet(key, &ArgList::getBool, out);
}

bool ArgMap::tryGetInt8(qint16 key, qint8 *out) const {
  return tryGet(key, &ArgList::getInt8, out);
}

bool ArgMap::tryGetInt32(qint16 key, qint32 *out) const {
  return tryGet(key, &ArgList::getInt32, out);
}

bool ArgMap::tryGetInt64(qint16 key, qint64 *out) const {
  return tryGet(key, &ArgList::getInt64, out);
}

bool ArgMap::tryGetInt64List(qint16 key, QList<qint64> *out) const {
  return tryGet(key, &ArgList::getInt64List, out);
}

bool ArgMap::tryGetByteArray(qint16 key, QByteArray *out) const {
  return tryGet(key, &ArgList::getByteArray, out);
}

bool ArgMap::tryGetString(qint16 key, QString *out) const {
  return tryGet(key, &ArgList::getString, out);
}

bool ArgMap::tryGetStringList(qint16 key, QStringList *out) const {
  return tryGet(key, &ArgList::getStringList, out);
}

bool ArgMap::valueBool(qint16 key, bool defaultValue) const {
  tryGetBool(key, &defaultValue);
  return defaultValue;
}

qint8 ArgMap::valueInt8(qint16 key, qint8 defaultValue) const {
  tryGetInt8(key, &defaultValue);
  return defaultValue;
}

qint32 ArgMap::valueInt32(qint16 key, qint32 defaultValue) const {
  tryGetInt32(key, &defaultValue);
  return defaultValue;
}

qint64 ArgMap::valueInt64(qint16 key, qint64 defaultValue) const {
  tryGetInt64(key, &defaultValue);
  return defaultValue;
}

QList<qint64> ArgMap::valueInt64List(qint16 key, const QList<qint64> &defaultValue) const {
  QList<qint64> value = defaultValue;
  tryGetInt64List(key, &value);
  return value;
}

QByteArray ArgMap::valueByteArray(qint16 key, const QByteArray &defaultValue) const {
  QByteArray value = defaultValue;
  tryGetByteArray(key, &value);
  return value;
}

QString ArgMap::valueString(qint16 key, const QString &defaultValue) const {
  QString value = defaultValue;
  tryGetString(key, &value);
  return value;
}

QStringList ArgMap::valueStringList(qint16 key, const QStringList &defaultValue) const {
  QStringList value = defaultValue;
  tryGetStringList(key, &value);
  return value;
}

/*
 * Resolves slash-separated paths through a tree of texts and moves the tree in and out of
 * QSettings. The typed getters fetch text with find() and convert it; the typed setters format
 * text and call setString(). Reading feeds every flat key through setString(), which rebuilds the
 * children, and writing walks the children back into nested groups.
 */
#include "Opts.h"

#include <QDebug>
#include <QSettings>

namespace {

const QString kTrue = QStringLiteral("TRUE");
const QString kFalse = QStringLiteral("FALSE");

}  // namespace

QString Opts::getString(const QString &path, const QString &defaultValue) const {
  return find(path).value_or(defaultValue);
}

// An absent value gives the default silently, an unreadable one with a log entry. The text " true
// " becomes "TRUE" and reads as true.
bool Opts::getBool(const QString &path, bool defaultValue) const {
  const std::optional<QString> text = find(path);
  if (!text) {
    return defaultValue;
  }
  const QString word = text->trimmed().toUpper();
  if (word == kTrue) {
    return true;
  }
  if (word == kFalse) {
    return false;
  }
  qCritical() << "Invalid strValue:" << word << "; TRUE or FALSE expected.";
  return defaultValue;
}

quint16 Opts::getUInt16(const QString &path, quint16 defaultValue) const {
  const std::optional<QString> text = find(path);
  if (!text) {
    return defaultValue;
  }
  const QString trimmed = text->trimmed();
  bool ok = false;
  // Parsed in 64 bits so that 70000 is seen to be out of range; narrowing it straight away would
  // give 4464.
  const qulonglong number = trimmed.toULongLong(&ok, 10);
  if (ok && number <= 65535) {
    return static_cast<quint16>(number);
  }
  qCritical() << "Cannot parse string" << trimmed << "as " << "quint16" << " (found by name" << path
              << "); Default value will be returned:" << defaultValue << ".";
  return defaultValue;
}

void Opts::setString(const QString &path, const QString &text) {
  const qsizetype slash = path.indexOf(u'/');
  if (slash < 0) {
    m_values.set(path, text);
    return;
  }
  // For "nested/m_port" the slash is at index 6: the child "nested" is found or created, and
  // "m_port" is set inside it.
  childForWriting(path.left(slash)).setString(path.mid(slash + 1), text);
}

void Opts::setBool(const QString &path, bool value) { setString(path, value ? kTrue : kFalse); }

void Opts::setUInt16(const QString &path, quint16 value) { setString(path, QString::number(value)); }

QJsonObject Opts::toJson() const {
  QJsonObject json;
  for (const StringToStringOrderedMap::Entry &entry : m_values) {
    // Children are rendered by this same method, so the filter applies at every depth.
    if (!entry.first.contains(QLatin1String("password"), Qt::CaseInsensitive)) {
      json.insert(entry.first, entry.second);
    }
  }
  for (const Child &child : m_children) {
    json.insert(child.name, child.opts.toJson());
  }
  return json;
}

Opts Opts::readFromSettings(const QString &group, QSettings &settings) {
  Opts opts;
  settings.beginGroup(group);
  // allKeys() also lists the keys of sub-groups, relative to the open group, such as
  // "nested/m_port".
  for (const QString &key : settings.allKeys()) {
    opts.setString(key, settings.value(key).toString());
  }
  settings.endGroup();
  return opts;
}

void Opts::writeToSettings(const QString &group, QSettings &settings) const {
  // Drops keys and sub-groups that this tree no longer holds. It must come before beginGroup(),
  // after which the name would be taken relative to the group itself.
  settings.remove(group);
  settings.beginGroup(group);
  writeEntries(settings);
  settings.endGroup();
}

bool Opts::operator==(const Opts &other) const {
  // Order counts: the same entries added in a different order compare as unequal.
  return m_values == other.m_values && m_children == other.m_children;
}

std::optional<QString> Opts::find(const QString &path) const {
  const qsizetype slash = path.indexOf(u'/');
  if (slash < 0) {
    return m_values.value(path);
  }
  const Opts *child = findChild(path.left(slash));
  return child != nullptr ? child->find(path.mid(slash + 1)) : std::nullopt;
}

const Opts *Opts::findChild(const QString &name) const {
  for (const Child &child : m_children) {
    if (child.name == name) {
      return &child.opts;
    }
  }
  return nullptr;
}

// The reference is good only until the next child is added here, as growing the vector may move
// the children; setString() uses it at once.
Opts &Opts::childForWriting(const QString &name) {
  for (Child &child : m_children) {
    if (child.name == name) {
      return child.opts;
    }
  }
  m_children.push_back(Child{name, Opts()});
  return m_children.back().opts;
}

void Opts::writeEntries(QSettings &settings) const {
  for (const StringToStringOrderedMap::Entry &entry : m_values) {
    settings.setValue(entry.first, entry.second);
  }
  for (const Child &child : m_children) {
    settings.beginGroup(child.name);
    child.opts.writeEntries(settings);
    settings.endGroup();
  }
}

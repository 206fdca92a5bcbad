/*
 * Parses the JSON once, then answers each read by walking from the kept root value along a path.
 * The path is first split into keys and index texts; during the walk the type of the current value
 * decides how the next part is used. The text and integer reads convert what the walk finds.
 * Parse, path and conversion errors all go into one list, and after a failed parse the root stays
 * null, so that later reads with a path add errors of their own.
 */
#include "JsonReader.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QStringList>

#include <optional>

#include "GeneralNumberFormat.h"

#include "NumberParsing.h"

namespace {

// A member whose name holds other characters, such as a hyphen, or starts with a digit cannot be
// reached by a path.
const QRegularExpression &jsonKeyPattern() {
  static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return pattern;
}

// Takes ASCII digits only, so a sign is refused as well and "[-1]" already fails while the path is
// parsed.
bool isDecimalDigits(const QString &text) {
  if (text.isEmpty()) {
    return false;
  }
  for (const QChar c : text) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
      return false;
    }
  }
  return true;
}

// The parts of a path (keys and index texts), or the error text.
struct ParsedPath {
  // "a.b[1]" gives a, b and 1. Nothing marks a part as key or index, since the walk decides that
  // by the value it has reached.
  QStringList m_parts;
  QString m_error;
};

ParsedPath parsePath(const QString &path) {
  ParsedPath result;
  // A blank path has no parts and no error, so valueAt returns the whole document for it.
  if (path.trimmed().isEmpty()) {
    return result;
  }
  const auto fail = [&path](const char *message) {
    return ParsedPath{{}, QLatin1String(message) + path};
  };
  // Empty parts are kept so that "a..b" or a dot at the end is reported instead of skipped.
  for (const QString &rawPiece : path.split(QLatin1Char('.'), Qt::KeepEmptyParts)) {
    QString piece = rawPiece.trimmed();
    if (piece.isEmpty()) {
      return fail("Empty path part encountered: ");
    }
    QStringList indexes;
    // Peels the indexes off from the right and prepends each, which restores their order:
    // "m[1][2]" yields 2, then 1, and leaves m.
    while (piece.endsWith(QLatin1Char(']'))) {
      const qsizetype open = piece.lastIndexOf(QLatin1Char('['));
      if (open < 0) {
        return fail("Invalid path format, \"[\" expected: ");
      }
      // The length leaves out both brackets: for "m[12]", size 5 and open 1 give the 2 characters
      // from position 2, "12".
      const QString index = piece.mid(open + 1, piece.size() - open - 2).trimmed();
      if (!isDecimalDigits(index)) {
        return fail("Positive integer expected: ");
      }
      indexes.prepend(index);
      piece = piece.left(open).trimmed();
    }
    if (!piece.isEmpty()) {
      if (!jsonKeyPattern().match(piece).hasMatch()) {
        return fail("Invalid JSON key encountered: ");
      }
      // The key must be appended before its indexes, because the walk follows the parts in this
      // order.
      result.m_parts.append(piece);
    } else if (!result.m_parts.isEmpty()) {
      // Indexes without a key may only start a path, as in "[0].name"; "a.[0]" is refused.
      return fail("Empty path part before array index: ");
    }
    result.m_parts.append(indexes);
  }
  return result;
}

// The value as a qint64 when it is a whole number that qint64 holds exactly.
std::optional<qint64> exactInteger(const QJsonValue &value) {
  if (!value.isDouble()) {
    return std::nullopt;
  }
  // toInteger returns its default for anything else; two defaults tell that case apart.
  const qint64 first = value.toInteger(0);
  // A real 0 gives 0 both times, while 1.5 gives 0 and then 1 and so is not taken as an integer.
  if (first != 0 || value.toInteger(1) == 0) {
    return first;
  }
  return std::nullopt;
}

}  // namespace

JsonReader::JsonReader(const QByteArray &json) {
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
  if (parseError.error != QJsonParseError::NoError) {
    m_errors.append(parseError.errorString());
    return;
  }
  if (document.isObject()) {
    m_value = document.object();
  } else if (document.isArray()) {
    m_value = document.array();
  } else {
    m_errors.append(QStringLiteral("Object or array expected"));
  }
}

QJsonValue JsonReader::valueAt(const QString &path) {
  const ParsedPath parsed = parsePath(path);
  if (!parsed.m_error.isEmpty()) {
    m_errors.append(parsed.m_error);
    return QJsonValue();
  }
  const auto fail = [this, &path](const char *message) {
    m_errors.append(QLatin1String(message) + path);
    return QJsonValue();
  };
  QJsonValue current = m_value;
  for (qsizetype i = 0; i < parsed.m_parts.size(); ++i) {
    const QString &part = parsed.m_parts.at(i);
    if (current.isObject()) {
      // A missing key gives Undefined without an error here; if more parts follow, the next round
      // fails because Undefined cannot be traversed.
      current = current.toObject().value(part);
    } else if (current.isArray()) {
      const QJsonArray array = current.toArray();
      // Special for arrays only; in an object "length" is looked up like any other key.
      if (part == QLatin1String("length")) {
        if (i != parsed.m_parts.size() - 1) {
          return fail("The \"length\" must be last part in path: ");
        }
        current = QJsonValue(qint64(array.size()));
      } else {
        bool ok = false;
        // Fails for a key used on an array, as in "items.name", and for a digit text too large for
        // an int.
        const int index = part.toInt(&ok);
        if (!ok) {
          return fail("Invalid index, integer expected: ");
        }
        if (index < 0 || index >= array.size()) {
          return fail("Index out of bounds: ");
        }
        current = array.at(index);
      }
    } else {
      return fail("Cannot traverse further: ");
    }
  }
  return current;
}

QString JsonReader::readString(const QString &path, StringReadMode mode) {
  // After a failed path valueAt returns null, so the two stricter modes add an "is required" error
  // to the one already recorded.
  return textOf(valueAt(path), path, mode);
}

QString JsonReader::textOf(const QJsonValue &value, const QString &path, StringReadMode mode) {
  switch (value.type()) {
    case QJsonValue::String:
    case QJsonValue::Null:
    case QJsonValue::Undefined: {
      // A missing key and a JSON null both become a null text, which the modes below tell apart
      // from an empty one with isNull().
      const QString text = value.isString() ? value.toString() : QString();
      switch (mode) {
        case StringReadMode::TrimmedNotBlank: {
          if (text.isNull()) {
            m_errors.append(QLatin1String("The \"") + path + QLatin1String("\" is required"));
            return QString();
          }
          const QString trimmed = text.trimmed();
          if (trimmed.isEmpty()) {
            m_errors.append(QLatin1String("The \"") + path + QLatin1String("\" cannot be blank"));
            return QString();
          }
          return trimmed;
        }
        case StringReadMode::Required:
          if (text.isNull()) {
            m_errors.append(QLatin1String("The \"") + path + QLatin1String("\" is required"));
            return QString();
          }
          return text;
        case StringReadMode::Optional:
          return text;
      }
      m_errors.append(QLatin1String("Unhandled StringReadMode: ") +
                      QString::number(int(mode)));
      return QString();
    }
    // Booleans and numbers always have a text, so the mode plays no part for them.
    case QJsonValue::Bool:
      return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
      return generalNumberText(value.toDouble());
    case QJsonValue::Array:
    case QJsonValue::Object: {
      const QString error =
          QLatin1String("Unexpected QJsonValue::Type: ") + QString::number(int(value.type()));
      qCritical().noquote() << error;
      m_errors.append(error);
      return QString();
    }
  }
  const QString error = QLatin1String("Unhandled case: ") + QString::number(int(value.type()));
  qCritical().noquote() << error;
  m_errors.append(error);
  return QString();
}

qint64 JsonReader::readInt64(const QString &path) {
  const QJsonValue value = valueAt(path);
  // Whole numbers are taken directly, because the way through textOf uses a double, which cannot
  // hold every integer above 2^53.
  if (const std::optional<qint64> integer = exactInteger(value)) {
    return *integer;
  }
  const QString text = textOf(value, path, StringReadMode::TrimmedNotBlank);
  // A null text means that textOf has already recorded the reason, so no parse error is added. A
  // string such as " 42 " arrives trimmed and is parsed below.
  if (text.isNull()) {
    return 0;
  }
  qint64 result = 0;
  if (!parseInt64(text, result, 10)) {
    m_errors.append(QLatin1String("Cannot parse qint64: \"") + text + QLatin1Char('"'));
    return 0;
  }
  return result;
}

bool JsonReader::hasErrors() const { return !m_errors.isEmpty(); }

JsonReaderErrors JsonReader::errors() const { return m_errors; }

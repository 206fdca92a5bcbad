#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// How a text message's text is to be rendered.
// Stored and sent as its number, never its name.
class TextMarkupType {
 public:
  enum Value : qint8 {
    TextPlain = 1,
    TextHtml = 2,
    TextMarkdown = 3,
    TextCode = 4,
    TextLatex = 5,
  };

  constexpr TextMarkupType(Value value) : m_value(value) {}

  // Any other number gives TextPlain, after one Critical log line.
  static TextMarkupType fromInt(int intValue);

  constexpr Value value() const { return m_value; }
  constexpr int toInt() const { return m_value; }
  QString name() const;

  constexpr bool operator==(const TextMarkupType &other) const = default;

 private:
  Value m_value;
};

#pragma once

#include <QString>

// A numeric HTTP status code with its reason phrase.
class HttpResponseStatusCode {
 public:
  constexpr HttpResponseStatusCode(int value = 200) : m_value(value) {}

  constexpr int value() const { return m_value; }
  constexpr bool isRedirection() const { return m_value >= 300 && m_value <= 399; }
  // The phrase of RFC 2616 (plus 429), else the text of the code's class. A code outside
  // 100..599 logs "Unexpected m_value:" and gives its number.
  QString reasonPhrase() const;

  constexpr bool operator==(const HttpResponseStatusCode &other) const = default;

 private:
  int m_value;
};

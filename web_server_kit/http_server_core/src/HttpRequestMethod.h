#pragma once

#include <QString>

// The method of a request line. Stored as its number.
class HttpRequestMethod {
 public:
  enum Value : int {
    Get = 0,
    Head = 1,
    Post = 2,
    Put = 3,
    Delete = 4,
    Connect = 5,
    Options = 6,
    Trace = 7,
    Patch = 8,
  };

  constexpr HttpRequestMethod(Value value = Get) : m_value(value) {}

  constexpr Value value() const { return m_value; }
  constexpr int toInt() const { return m_value; }
  // "Get", "Head", ...: also the request-line word, matched without regard to letter case.
  QString name() const;

  constexpr bool operator==(const HttpRequestMethod &other) const = default;

 private:
  Value m_value;
};

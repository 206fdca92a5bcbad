/*
 * Finds the text that follows a status code in the status line. reasonPhrase tries the exact codes
 * first, then the range of the code's class, and last falls back to the number itself, so the
 * result is never empty. Both tables are constant and hold views of string literals, which live as
 * long as the program, and the text is copied only when returned.
 */
#include "HttpResponseStatusCode.h"

#include <QDebug>
#include <QStringView>

namespace {

struct ReasonPhrase {
  int code;
  QStringView phrase;
};

// Searched from the top for an exact code, so the order does not affect the result as long as each
// code appears once.
constexpr ReasonPhrase kPhrases[] = {
    {100, u"Continue"},
    {101, u"Switching Protocols"},
    {200, u"OK"},
    {201, u"Created"},
    {202, u"Accepted"},
    {203, u"Non-Authoritative Information"},
    {204, u"No Content"},
    {205, u"Reset Content"},
    {206, u"Partial Content"},
    {300, u"Multiple Choices"},
    {301, u"Moved Permanently"},
    {302, u"Found"},
    {303, u"See Other"},
    {304, u"Not Modified"},
    {305, u"Use Proxy"},
    {307, u"Temporary Redirect"},
    {400, u"Bad Request"},
    {401, u"Unauthorized"},
    {402, u"Payment Required"},
    {403, u"Forbidden"},
    {404, u"Not Found"},
    {405, u"Method Not Allowed"},
    {406, u"Not Acceptable"},
    {407, u"Proxy Authentication Required"},
    {408, u"Request Time-out"},
    {409, u"Conflict"},
    {410, u"Gone"},
    {411, u"Length Required"},
    {412, u"Precondition Failed"},
    {413, u"Request Entity Too Large"},
    {414, u"Request-URI Too Large"},
    {415, u"Unsupported Media Type"},
    {416, u"Requested range not satisfiable"},
    {417, u"Expectation Failed"},
    {429, u"Too Many Requests"},
    {500, u"Internal Server Error"},
    {501, u"Not Implemented"},
    {502, u"Bad Gateway"},
    {503, u"Service Unavailable"},
    {504, u"Gateway Time-out"},
    {505, u"HTTP Version not supported"},
};

// Both bounds are inclusive.
struct ClassPhrase {
  int first;
  int last;
  QStringView phrase;
};

// The ranges do not overlap, so at most one matches a code.
constexpr ClassPhrase kClassPhrases[] = {
    {100, 199, u"Informational"}, {200, 299, u"Success"},      {300, 399, u"Redirection"},
    {400, 499, u"Client-Error"},  {500, 599, u"Server-Error"},
};

}  // namespace

QString HttpResponseStatusCode::reasonPhrase() const {
  for (const ReasonPhrase &entry : kPhrases) {
    if (entry.code == m_value) {
      return entry.phrase.toString();
    }
  }
  // Must come after the exact search, or 404 would read "Client-Error". Codes without their own
  // entry end here: 299 gives "Success" and 418 gives "Client-Error".
  for (const ClassPhrase &entry : kClassPhrases) {
    if (m_value >= entry.first && m_value <= entry.last) {
      return entry.phrase.toString();
    }
  }
  // 99 and 600 get here and come back as "99" and "600".
  qCritical() << "Unexpected m_value:" << m_value;
  return QString::number(m_value);
}

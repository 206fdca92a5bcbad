#pragma once

#include <QString>
#include <QtGlobal>

namespace email_kit_impl {

// One reply line of the SMTP server.
struct SmtpLine {
  bool operator==(const SmtpLine &other) const = default;

  // The final line of a reply: a space after the code, or the code alone.
  bool m_isLast = false;
  // 200 to 599.
  qint32 m_code = 0;
  // The first word after the separator.
  QString m_keyword;
  // What follows the keyword and one separator character.
  QString m_text;
};

}  // namespace email_kit_impl

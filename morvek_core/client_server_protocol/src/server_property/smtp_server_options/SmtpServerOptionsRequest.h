/*
 * Declares the query for the stored SMTP server options, which adds no fields to its base.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId]: asks for the SMTP server options.
class SmtpServerOptionsRequest : public Request {
 public:
  SmtpServerOptionsRequest();
  // Being explicit, it keeps a plain integer from silently becoming a request.
  explicit SmtpServerOptionsRequest(qint32 requestId);

  static SmtpServerOptionsRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const SmtpServerOptionsRequest &other) const = default;
};

}  // namespace client_server_protocol

#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "SmtpServerOptions.h"
#include "core/Request.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_smtpServerOptions]: new SMTP server options, stored as sent.
class SetSmtpServerOptionsRequest : public Request {
 public:
  SetSmtpServerOptionsRequest();
  SetSmtpServerOptionsRequest(qint32 requestId, const SmtpServerOptions &smtpServerOptions);

  // Empty option bytes give null options, the "not configured" state. Other bytes that the
  // payload's reader refuses make the whole request null: storing the null options they give
  // would wipe the setting.
  static SetSmtpServerOptionsRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const SmtpServerOptions &smtpServerOptions() const { return m_smtpServerOptions; }

  bool operator==(const SetSmtpServerOptionsRequest &other) const = default;

 private:
  SmtpServerOptions m_smtpServerOptions;
};

// [Int32 m_requestId, ByteArray m_error]
class SetSmtpServerOptionsResponse : public Response {
 public:
  SetSmtpServerOptionsResponse();
  SetSmtpServerOptionsResponse(qint32 requestId, const ResponseError &error);

  static SetSmtpServerOptionsResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const SetSmtpServerOptionsResponse &other) const = default;
};

}  // namespace client_server_protocol

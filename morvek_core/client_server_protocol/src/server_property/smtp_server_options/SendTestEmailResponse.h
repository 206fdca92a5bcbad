#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"

namespace client_server_protocol {

// [Int32 m_requestId, String m_errorText]: the outcome of the test mail travels as a text of
// its own, so the response has no error item and always holds no error.
class SendTestEmailResponse : public Response {
 public:
  SendTestEmailResponse();
  // An empty text: the mail went out; otherwise the readable reason why not.
  SendTestEmailResponse(qint32 requestId, const QString &errorText);

  static SendTestEmailResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const QString &errorText() const { return m_errorText; }

  bool operator==(const SendTestEmailResponse &other) const = default;

 private:
  QString m_errorText;
};

}  // namespace client_server_protocol

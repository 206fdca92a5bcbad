#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, String m_recipientEmailAddress]: asks the server to send one test mail
// through the stored SMTP options.
class SendTestEmailRequest : public Request {
 public:
  SendTestEmailRequest();
  SendTestEmailRequest(qint32 requestId, const QString &recipientEmailAddress);

  static SendTestEmailRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const QString &recipientEmailAddress() const { return m_recipientEmailAddress; }

  bool operator==(const SendTestEmailRequest &other) const = default;

 private:
  QString m_recipientEmailAddress;
};

}  // namespace client_server_protocol

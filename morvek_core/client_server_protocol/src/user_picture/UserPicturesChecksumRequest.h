#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId]: asks for the checksums that tell whether any known picture changed.
class UserPicturesChecksumRequest : public Request {
 public:
  UserPicturesChecksumRequest();
  explicit UserPicturesChecksumRequest(qint32 requestId);

  static UserPicturesChecksumRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const UserPicturesChecksumRequest &other) const = default;
};

}  // namespace client_server_protocol

#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId]: asks for the Firebase options that the stored push options imply.
class FirebaseOptionsRequest : public Request {
 public:
  FirebaseOptionsRequest();
  explicit FirebaseOptionsRequest(qint32 requestId);

  static FirebaseOptionsRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const FirebaseOptionsRequest &other) const = default;
};

}  // namespace client_server_protocol

#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "FirebaseOptions.h"
#include "core/Response.h"

namespace client_server_protocol {

// [Int32 m_requestId, String projectId, String applicationId, String apiKey]: the options as
// three inline texts, not as a payload; no error item, so the response always holds no error.
class FirebaseOptionsResponse : public Response {
 public:
  FirebaseOptionsResponse();
  FirebaseOptionsResponse(qint32 requestId, const FirebaseOptions &firebaseOptions);

  static FirebaseOptionsResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  // Prints all three texts: they identify the application and are no secret.
  QString toString() const override;

  const FirebaseOptions &firebaseOptions() const { return m_firebaseOptions; }

  bool operator==(const FirebaseOptionsResponse &other) const = default;

 private:
  FirebaseOptions m_firebaseOptions;
};

}  // namespace client_server_protocol

#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <source_location>

#include "ArgList.h"
#include "core/MessageArgsReader.h"
#include "core/NetworkMessageType.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// The responses whose body is [Int32 m_requestId, ByteArray m_error] alone. A class keeps its
// own fromArgs and toString, so that its log lines and its text form carry its own name.
template <typename Derived, NetworkMessageType::Value kType>
class RequestIdAndErrorResponse : public Response {
 public:
  // The null response: request id 0, no error.
  RequestIdAndErrorResponse() : Response(kType) {}
  // Success is an error without code.
  RequestIdAndErrorResponse(qint32 requestId, const ResponseError &error)
      : Response(kType, requestId, error) {}

  ArgList toArgs() const override {
    ArgList args;
    args.addInt32(requestId());
    args.addByteArray(error().toByteArray());
    return args;
  }

  bool operator==(const RequestIdAndErrorResponse &other) const = default;

 protected:
  // Only a missing or mistyped item fails: "Wrong args:" under `where` (the concrete class's
  // fromArgs) and the null response. Error bytes that do not decode give no error.
  static Derived readArgs(const ArgList &args,
                          std::source_location where = std::source_location::current()) {
    MessageArgsReader reader(args);
    const qint32 requestId = reader.read<qint32>();
    const QByteArray errorBytes = reader.read<QByteArray>();
    if (reader.hasError()) {
      logWrongArgs(kType, args, where);
      return Derived();
    }
    return Derived(requestId, ResponseError::fromByteArray(errorBytes));
  }
};

}  // namespace client_server_protocol

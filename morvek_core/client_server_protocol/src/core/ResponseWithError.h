#pragma once

#include <QSharedPointer>

namespace client_server_protocol {

class Response;
class ResponseError;

// The response of the same class and request id with the error in place of its outcome, for
// the classes built from a request id and an error; else null, without a log line.
QSharedPointer<Response> responseWithError(const Response &response, const ResponseError &error);

}  // namespace client_server_protocol

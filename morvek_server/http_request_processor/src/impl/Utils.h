#pragma once

#include <QJsonObject>

class RequestHandler;

namespace client_server_protocol {
class Request;
}

namespace http_request_processor_impl {

class JsonResponse;
class MorvekHttpRequestContext;

namespace Utils {

// The native handler for a web request, not started: the pre-login factory's for a request
// that was not authenticated, else the permission-checked one of the user. Null (with a
// Critical line) when the permission is refused or no handler serves the type.
RequestHandler *tryCreateMorvekRequestHandler(MorvekHttpRequestContext *context,
                                              const client_server_protocol::Request &request);

// The body's JSON object; an array gives an empty object. A body that is not JSON (an empty
// one included) sets `result` to the parse error and gives an empty object.
QJsonObject jsonObjectFromRequestBody(MorvekHttpRequestContext *context, JsonResponse &result);

}  // namespace Utils
}  // namespace http_request_processor_impl

#pragma once

#include <QSharedPointer>

namespace client_server_protocol {

class Response;
class ResponseError;

// The response of the same class and request id with the error in place of its outcome, for
// the classes built from a request id and an error, the outcome items after it taking their
// null values; else null, without a log line.
QSharedPointer<Response> responseWithError(const Response &response, const ResponseError &error);

// What tells the client that the write of its request was not stored: the response of the same
// class and request id, with the storage's failure in the code of its own where the class has
// one (AppendAttachmentChunkResponse: FileWriteError; UserSelfRegistrationResponse:
// CannotCreateUserInDatabase; SendTestEmailResponse: the error's text; a code or text that tells
// a failure already stays), else with the error as
// responseWithError gives it; null for a class that can carry neither.
QSharedPointer<Response> writeFailedResponse(const Response &response, const ResponseError &error);

}  // namespace client_server_protocol

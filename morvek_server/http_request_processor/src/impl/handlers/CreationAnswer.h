#pragma once

namespace http_request_processor_impl {

class CreateEntityRoutine;
class MorvekHttpRequestContext;

// Starts the routine and answers the request when it reports: the empty success, or its
// error. The answer is dropped with the context.
void startAndAnswerWhenDone(CreateEntityRoutine *routine, MorvekHttpRequestContext *context);

}  // namespace http_request_processor_impl

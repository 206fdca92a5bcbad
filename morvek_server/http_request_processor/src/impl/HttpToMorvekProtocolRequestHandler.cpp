/*
 * Hands each request to a new routine, which later calls back into this handler to build the
 * native request and write the answer.
 */
#include "impl/HttpToMorvekProtocolRequestHandler.h"

#include "impl/HttpToMorvekProtocolRequestRoutine.h"
#include "impl/JsonResponse.h"
#include "impl/MorvekHttpRequestContext.h"

namespace http_request_processor_impl {

// Nothing is kept here: the routine is a child of the context and schedules its own deletion.
void HttpToMorvekProtocolRequestHandler::handle(MorvekHttpRequestContext *context) const {
  (new HttpToMorvekProtocolRequestRoutine(this, context))->start();
}

void HttpToMorvekProtocolRequestHandler::writeEmptySuccess(MorvekHttpRequestContext *context) {
  JsonResponse().send(context->response());
}

}  // namespace http_request_processor_impl

/*
 * Ties the two outcomes of a creation routine to the HTTP answer, then sets the routine going.
 */
#include "impl/handlers/CreationAnswer.h"

#include "impl/CreateEntityRoutine.h"
#include "impl/JsonResponse.h"
#include "impl/MorvekHttpRequestContext.h"

namespace http_request_processor_impl {

void startAndAnswerWhenDone(CreateEntityRoutine *routine, MorvekHttpRequestContext *context) {
  // Both signals are connected before start(), so a routine that reports from within start() is
  // still answered.
  QObject::connect(routine, &CreateEntityRoutine::errorOccured, context,
                   [context](const JsonResponse &error) { error.send(context->response()); });
  QObject::connect(routine, &CreateEntityRoutine::finished, context,
                   [context] { JsonResponse().send(context->response()); });
  routine->start();
}

}  // namespace http_request_processor_impl

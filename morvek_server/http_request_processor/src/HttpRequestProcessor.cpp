/*
 * Builds the concrete processor behind the abstract interface, so callers of create() need only
 * the public header and not the implementation class.
 */
#include "HttpRequestProcessor.h"

#include "impl/HttpRequestProcessorImpl.h"

HttpRequestProcessor *HttpRequestProcessor::create(MorvekServer *server,
                                                   NetworkMessageProcessor *networkMessageProcessor,
                                                   const QString &webRootDir, QObject *parent) {
  return new http_request_processor_impl::HttpRequestProcessorImpl(
      server, networkMessageProcessor, webRootDir, parent);
}

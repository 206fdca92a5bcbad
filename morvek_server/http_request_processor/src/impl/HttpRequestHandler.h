#pragma once

namespace http_request_processor_impl {

class HttpRoute;
class MorvekHttpRequestContext;

// One web API route and its answer. Handlers are stateless: one instance serves every request,
// so per-request state lives in the context or in objects parented to it.
class HttpRequestHandler {
 public:
  // Built on the first call and kept for the program's life.
  virtual const HttpRoute &route() const = 0;
  // Answers through the context's response, at once or later, exactly once.
  virtual void handle(MorvekHttpRequestContext *context) const = 0;
  // The request is authenticated before handle, which then finds the user in the context.
  virtual bool requiresAuthentication() const { return true; }
  // The route is closed while the web API switch is off.
  virtual bool isGovernedByWebApiSwitch() const { return true; }
  virtual ~HttpRequestHandler() = default;
};

}  // namespace http_request_processor_impl

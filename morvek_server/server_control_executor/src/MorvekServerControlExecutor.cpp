/*
 * Builds the concrete executor behind the abstract interface, so callers need no impl header;
 * `parent` owns the result as a QObject.
 */
#include "MorvekServerControlExecutor.h"

#include "impl/MorvekServerControlExecutorImpl.h"

MorvekServerControlExecutor *MorvekServerControlExecutor::create(
    Engine *engine, const HostPort &controlServer, const HostPort &listenHostPort, QObject *parent,
    const ControlChannelOptions &options) {
  return new morvek_server_control_executor_impl::MorvekServerControlExecutorImpl(
      engine, controlServer, listenHostPort, parent, options);
}

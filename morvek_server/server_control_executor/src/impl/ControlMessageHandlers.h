#pragma once

namespace morvek_server_control_protocol {
class CreateOrUpdateAdminAccountCommand;
class ServerErrorEvent;
class ServerInitialInfoRequest;
}  // namespace morvek_server_control_protocol

namespace morvek_server_control_executor_impl {

class MorvekServerControlExecutorImpl;

// One handler per message that the control server sends and the instance acts on. None of
// them answers a refusal: the engine logs its own.

// Logs the explanation as a Warning.
class ServerErrorEventHandler {
 public:
  static void handle(const morvek_server_control_protocol::ServerErrorEvent &event,
                     MorvekServerControlExecutorImpl *executor);
};

// Answers with the process id, the current directory and the listener's host and port.
class ServerInitialInfoRequestHandler {
 public:
  static void handle(const morvek_server_control_protocol::ServerInitialInfoRequest &request,
                     MorvekServerControlExecutorImpl *executor);
};

// Creates the administrator when the name is free; otherwise takes the command's hash and time
// only when the command is newer than the stored account (signed comparison), so repeated or
// reordered commands settle on the latest one.
class CreateOrUpdateAdminAccountCommandHandler {
 public:
  static void handle(
      const morvek_server_control_protocol::CreateOrUpdateAdminAccountCommand &command,
      MorvekServerControlExecutorImpl *executor);
};

}  // namespace morvek_server_control_executor_impl

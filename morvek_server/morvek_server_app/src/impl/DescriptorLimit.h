#pragma once

namespace morvek_server_app_impl {

// Raises the process's soft limit of open files to its hard limit, since every connection holds
// one; logs the limit in force at Info ("File descriptor limit: 1024"), or a Warning when it
// cannot be raised.
void raiseDescriptorLimit();

}  // namespace morvek_server_app_impl

#pragma once

#include <QString>
#include <source_location>

namespace client_server_protocol {

// The class name that starts a text form: the class part of the qualified name of the
// toString that calls this ("client_server_protocol::LoginRequest::toString" gives
// LoginRequest), so that no class spells its own name.
QString messageClassName(std::source_location where = std::source_location::current());

}  // namespace client_server_protocol

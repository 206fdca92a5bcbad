#pragma once

// Every request type that has a handler, one row per type in type-number order:
//   X(type id, request class)
// The handler is network_message_processor_impl::<request class>Handler, declared in
// impl/<request class>Handler.h and constructed from a copy of the request. A type is in one
// table only. Adding a handler is its include and its row here.

// The handlers of the tables, in alphabetical order.
#include "impl/TcpPingRequestHandler.h"

// clang-format off
// Served before and after login alike, without a session.
#define MORVEK_PRE_LOGIN_REQUEST_HANDLERS(X) \
  X(3, TcpPingRequest) \
  /* end of the pre-login handlers */

// Served only to a logged-in session, after the permission check.
#define MORVEK_REQUEST_HANDLERS(X) \
  /* end of the handlers */
// clang-format on

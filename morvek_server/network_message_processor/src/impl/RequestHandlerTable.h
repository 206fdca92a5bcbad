#pragma once

// Every request type that has a handler, one row per type in type-number order:
//   X(type id, request class)
// The handler is network_message_processor_impl::<request class>Handler, declared in
// impl/<request class>Handler.h and constructed from a copy of the request. A type is in one
// table only. Adding a handler is its include and its row here.

// The handlers of the tables, in alphabetical order.
#include "impl/AcceptCallRequestHandler.h"
#include "impl/EndCallRequestHandler.h"
#include "impl/KeyFrameForScreenSharingRequiredRequestHandler.h"
#include "impl/SendNudgeRequestHandler.h"
#include "impl/SendScreenVideoFrameRequestHandler.h"
#include "impl/SetRemoteControlEnabledRequestHandler.h"
#include "impl/SetUserIntercomSummaryRequestHandler.h"
#include "impl/SetVoIPDeviceTokenRequestHandler.h"
#include "impl/StartCallRequestHandler.h"
#include "impl/TcpPingRequestHandler.h"
#include "impl/TransmitSvcVideoFrameRequestHandler.h"
#include "impl/TransmitVideoFrameRequestHandler.h"
#include "impl/UserIntercomSummariesRequestHandler.h"

// clang-format off
// Served before and after login alike, without a session.
#define MORVEK_PRE_LOGIN_REQUEST_HANDLERS(X) \
  X(3, TcpPingRequest) \
  /* end of the pre-login handlers */

// Served only to a logged-in session, after the permission check.
#define MORVEK_REQUEST_HANDLERS(X) \
  X(147, UserIntercomSummariesRequest) \
  X(163, TransmitSvcVideoFrameRequest) \
  X(223, SetVoIPDeviceTokenRequest) \
  X(229, SendNudgeRequest) \
  X(245, SendScreenVideoFrameRequest) \
  X(261, SetRemoteControlEnabledRequest) \
  X(272, SetUserIntercomSummaryRequest) \
  X(311, KeyFrameForScreenSharingRequiredRequest) \
  X(378, TransmitVideoFrameRequest) \
  X(417, StartCallRequest) \
  X(419, EndCallRequest) \
  X(421, AcceptCallRequest) \
  /* end of the handlers */
// clang-format on

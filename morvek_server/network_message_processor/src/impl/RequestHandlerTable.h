#pragma once

// Every request type that has a handler, one row per type in type-number order:
//   X(type id, request class)
// The handler is network_message_processor_impl::<request class>Handler, declared in
// impl/<request class>Handler.h and constructed from a copy of the request. A type is in one
// table only. Adding a handler is its include and its row here.

// The handlers of the tables, in alphabetical order.
#include "impl/CheckEmailAddressVerificationCodeRequestHandler.h"
#include "impl/ClearStorageCacheRequestHandler.h"
#include "impl/DeleteServerCrashReportsRequestHandler.h"
#include "impl/DirectoryServerOptionsRequestHandler.h"
#include "impl/IsUserNameAvailableRequestHandler.h"
#include "impl/PingScoresRequestHandler.h"
#include "impl/PingTimesRequestHandler.h"
#include "impl/SendEmailAddressVerificationCodeRequestHandler.h"
#include "impl/SendTestEmailRequestHandler.h"
#include "impl/ServerCrashReportsRequestHandler.h"
#include "impl/ServerHealthRequestHandler.h"
#include "impl/ServerPushNotificationOptionsRequestHandler.h"
#include "impl/SetDirectoryServerOptionsRequestHandler.h"
#include "impl/SetServerPushNotificationOptionsRequestHandler.h"
#include "impl/SetSmtpServerOptionsRequestHandler.h"
#include "impl/SetUserSelfRegistrationOptionsRequestHandler.h"
#include "impl/SetUserSessionDiagnosticSettingsRequestHandler.h"
#include "impl/SetWebClientOptionsRequestHandler.h"
#include "impl/SimulateServerCrashRequestHandler.h"
#include "impl/SmtpServerOptionsRequestHandler.h"
#include "impl/TcpPingRequestHandler.h"
#include "impl/TestPushNotificationRequestHandler.h"
#include "impl/UserSelfRegistrationOptionsRequestHandler.h"
#include "impl/UserSelfRegistrationRequestHandler.h"
#include "impl/UserSelfRegistrationRequirementsRequestHandler.h"
#include "impl/WebClientOptionsRequestHandler.h"

// clang-format off
// Served before and after login alike, without a session.
#define MORVEK_PRE_LOGIN_REQUEST_HANDLERS(X) \
  X(3, TcpPingRequest) \
  X(212, IsUserNameAvailableRequest) \
  X(348, UserSelfRegistrationRequirementsRequest) \
  X(350, UserSelfRegistrationRequest) \
  X(352, SendEmailAddressVerificationCodeRequest) \
  X(354, CheckEmailAddressVerificationCodeRequest) \
  /* end of the pre-login handlers */

// Served only to a logged-in session, after the permission check.
#define MORVEK_REQUEST_HANDLERS(X) \
  X(9, SetUserSessionDiagnosticSettingsRequest) \
  X(143, ServerHealthRequest) \
  X(149, PingScoresRequest) \
  X(151, PingTimesRequest) \
  X(157, SimulateServerCrashRequest) \
  X(257, ServerCrashReportsRequest) \
  X(259, DeleteServerCrashReportsRequest) \
  X(319, DirectoryServerOptionsRequest) \
  X(321, SetDirectoryServerOptionsRequest) \
  X(329, ServerPushNotificationOptionsRequest) \
  X(331, SetServerPushNotificationOptionsRequest) \
  X(334, TestPushNotificationRequest) \
  X(336, SmtpServerOptionsRequest) \
  X(338, SetSmtpServerOptionsRequest) \
  X(341, SendTestEmailRequest) \
  X(343, UserSelfRegistrationOptionsRequest) \
  X(345, SetUserSelfRegistrationOptionsRequest) \
  X(383, ClearStorageCacheRequest) \
  X(412, WebClientOptionsRequest) \
  X(414, SetWebClientOptionsRequest) \
  /* end of the handlers */
// clang-format on

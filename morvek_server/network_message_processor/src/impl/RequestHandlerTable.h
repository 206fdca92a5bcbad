#pragma once

// Every request type that has a handler, one row per type in type-number order:
//   X(type id, request class)
// The handler is network_message_processor_impl::<request class>Handler, declared in
// impl/<request class>Handler.h and constructed from a copy of the request. A type is in one
// table only. Adding a handler is its include and its row here.

// The handlers of the tables, in alphabetical order.
#include "impl/AppendAttachmentChunkRequestHandler.h"
#include "impl/AttachmentChunkRequestHandler.h"
#include "impl/AttachmentFileInfoRequestHandler.h"
#include "impl/AttachmentIdToLastModifiedRequestHandler.h"
#include "impl/AttachmentPagesRequestHandler.h"
#include "impl/AttachmentSummaryChecksumsRequestHandler.h"
#include "impl/AttachmentThumbnailRequestHandler.h"
#include "impl/AttachmentsRequestHandler.h"
#include "impl/CreateAttachmentRequestHandler.h"
#include "impl/CreateTextMessageRequestHandler.h"
#include "impl/DeleteAttachmentRequestHandler.h"
#include "impl/DeleteTextMessageRequestHandler.h"
#include "impl/LatestTextMessagesInRoomRequestHandler.h"
#include "impl/MoveAttachmentToAnotherTextMessageRequestHandler.h"
#include "impl/RenameAttachmentRequestHandler.h"
#include "impl/SetAttachmentFileChecksumRequestHandler.h"
#include "impl/SetAttachmentThumbnailRequestHandler.h"
#include "impl/SetIssueAssigneesRequestHandler.h"
#include "impl/SetIssueStatusRequestHandler.h"
#include "impl/SetIssueTypeRequestHandler.h"
#include "impl/SetMeetingDateTimeDurationRequestHandler.h"
#include "impl/SetTextMessagePriorityRequestHandler.h"
#include "impl/SetTextMessageTypeRequestHandler.h"
#include "impl/SetTextMessageUserReactionRequestHandler.h"
#include "impl/SetTextMessagesReadTimestampsRequestHandler.h"
#include "impl/TcpPingRequestHandler.h"
#include "impl/TextMessageBundleRequestHandler.h"
#include "impl/TextMessageIdToLastModifiedRequestHandler.h"
#include "impl/TextMessagePagesRequestHandler.h"
#include "impl/TextMessageSummaryChecksumsRequestHandler.h"
#include "impl/TextMessagesInRoomRequestHandler.h"
#include "impl/TextMessagesRequestHandler.h"
#include "impl/UpdateAttachmentStateRequestHandler.h"
#include "impl/UpdateTextMessageRequestHandler.h"

// clang-format off
// Served before and after login alike, without a session.
#define MORVEK_PRE_LOGIN_REQUEST_HANDLERS(X) \
  X(3, TcpPingRequest) \
  /* end of the pre-login handlers */

// Served only to a logged-in session, after the permission check.
#define MORVEK_REQUEST_HANDLERS(X) \
  X(39, AppendAttachmentChunkRequest) \
  X(42, AttachmentChunkRequest) \
  X(55, TextMessageSummaryChecksumsRequest) \
  X(57, TextMessagePagesRequest) \
  X(59, TextMessageIdToLastModifiedRequest) \
  X(61, AttachmentSummaryChecksumsRequest) \
  X(63, AttachmentPagesRequest) \
  X(65, AttachmentIdToLastModifiedRequest) \
  X(74, UpdateAttachmentStateRequest) \
  X(76, AttachmentFileInfoRequest) \
  X(110, AttachmentThumbnailRequest) \
  X(112, CreateAttachmentRequest) \
  X(114, AttachmentsRequest) \
  X(120, TextMessagesRequest) \
  X(137, SetAttachmentThumbnailRequest) \
  X(167, LatestTextMessagesInRoomRequest) \
  X(190, RenameAttachmentRequest) \
  X(192, DeleteAttachmentRequest) \
  X(198, CreateTextMessageRequest) \
  X(200, UpdateTextMessageRequest) \
  X(202, DeleteTextMessageRequest) \
  X(232, SetTextMessagesReadTimestampsRequest) \
  X(264, SetIssueAssigneesRequest) \
  X(266, SetAttachmentFileChecksumRequest) \
  X(274, SetTextMessageUserReactionRequest) \
  X(276, SetTextMessageTypeRequest) \
  X(278, SetTextMessagePriorityRequest) \
  X(280, SetIssueTypeRequest) \
  X(282, SetIssueStatusRequest) \
  X(284, SetMeetingDateTimeDurationRequest) \
  X(374, MoveAttachmentToAnotherTextMessageRequest) \
  X(376, TextMessagesInRoomRequest) \
  X(385, TextMessageBundleRequest) \
  /* end of the handlers */
// clang-format on

#pragma once

#include "ArgList.h"
#include "UserIntercomSummary.h"
#include "core/MessageArgsReader.h"

// The five items in which a UserIntercomSummary travels inside a message body: Int64 user id,
// then the rooms to receive audio from, to stream audio to, to receive camera video from and to
// stream camera video to, each an ascending Int64List.
namespace client_server_protocol_impl {

// The summary read is not null; each list becomes a set (sorted, without duplicates). Once the
// reader has an error the result means nothing.
UserIntercomSummary readIntercomSummaryItems(client_server_protocol::MessageArgsReader &reader);

void addIntercomSummaryItems(ArgList &args, const UserIntercomSummary &summary);

}  // namespace client_server_protocol_impl

#pragma once

#include "TextMessageProperties.h"

namespace network_message_processor_impl {

// Copies the fields an author sets when writing or editing a message: priority, issue type,
// status and assignees, date, time and duration, and the message replied to. Reactions and read
// times belong to the other users and the edit time to the server, so they stay as they are.
void copyAuthorEditableProperties(const TextMessageProperties &from, TextMessageProperties *to);

}  // namespace network_message_processor_impl

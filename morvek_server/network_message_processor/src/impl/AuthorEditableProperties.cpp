/*
 * Overwrites the author's fields in the target one by one; a property without a line here keeps
 * the target's old value.
 */
#include "impl/AuthorEditableProperties.h"

namespace network_message_processor_impl {

void copyAuthorEditableProperties(const TextMessageProperties &from, TextMessageProperties *to) {
  to->setPriority(from.priority());
  to->setIssueType(from.issueType());
  to->setIssueStatus(from.issueStatus());
  to->setIssueAssignees(from.issueAssignees());
  to->setDateTimeDuration(from.dateTimeDuration());
  to->setRepliedToTextMessageId(from.repliedToTextMessageId());
}

}  // namespace network_message_processor_impl

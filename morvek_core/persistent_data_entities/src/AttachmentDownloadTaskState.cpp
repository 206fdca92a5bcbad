/*
 * Converts download task states to and from their numbers and names through one constant table,
 * built at compile time.
 */
#include "AttachmentDownloadTaskState.h"

#include "EnumClassTable.h"

namespace {

// fromInt and name both work from these rows, so a new Value needs a row here too.
constexpr EnumMember kAttachmentDownloadTaskStateMembers[] = {
    {AttachmentDownloadTaskState::Active, u"Active"},
    {AttachmentDownloadTaskState::Paused, u"Paused"},
    {AttachmentDownloadTaskState::Completed, u"Completed"},
};
// Active is the fallback: fromInt(3) gives Completed, but fromInt(4) gives Active.
constexpr EnumClassTable kAttachmentDownloadTaskStateTable(
    kAttachmentDownloadTaskStateMembers, AttachmentDownloadTaskState::Active,
    EnumClassTable::FromIntWord::UnexpectedValue);

}  // namespace

AttachmentDownloadTaskState AttachmentDownloadTaskState::fromInt(int intValue) {
  return Value(kAttachmentDownloadTaskStateTable.fromInt(intValue));
}

QString AttachmentDownloadTaskState::name() const {
  return kAttachmentDownloadTaskStateTable.name(m_value);
}

/*
 * Converts upload task states to and from their numbers and names through one constant table.
 */
#include "AttachmentUploadTaskState.h"

#include "EnumClassTable.h"

namespace {

// There is no completed state here: 3 is Completed for a download task, but fromInt(3) on this
// class falls back to Active.
constexpr EnumMember kAttachmentUploadTaskStateMembers[] = {
    {AttachmentUploadTaskState::Active, u"Active"},
    {AttachmentUploadTaskState::Paused, u"Paused"},
};
constexpr EnumClassTable kAttachmentUploadTaskStateTable(
    kAttachmentUploadTaskStateMembers, AttachmentUploadTaskState::Active,
    EnumClassTable::FromIntWord::UnexpectedValue);

}  // namespace

AttachmentUploadTaskState AttachmentUploadTaskState::fromInt(int intValue) {
  return Value(kAttachmentUploadTaskStateTable.fromInt(intValue));
}

QString AttachmentUploadTaskState::name() const {
  return kAttachmentUploadTaskStateTable.name(m_value);
}

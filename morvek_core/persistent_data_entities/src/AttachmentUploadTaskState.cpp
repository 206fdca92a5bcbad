#include "AttachmentUploadTaskState.h"

#include "EnumClassTable.h"

namespace {

constexpr EnumMember kMembers[] = {
    {AttachmentUploadTaskState::Active, u"Active"},
    {AttachmentUploadTaskState::Paused, u"Paused"},
};
constexpr EnumClassTable kTable(kMembers, AttachmentUploadTaskState::Active,
                                EnumClassTable::FromIntWord::UnexpectedValue);

}  // namespace

AttachmentUploadTaskState AttachmentUploadTaskState::fromInt(int intValue) {
  return Value(kTable.fromInt(intValue));
}

QString AttachmentUploadTaskState::name() const { return kTable.name(m_value); }

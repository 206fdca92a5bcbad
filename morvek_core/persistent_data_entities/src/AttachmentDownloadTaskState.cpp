#include "AttachmentDownloadTaskState.h"

#include "EnumClassTable.h"

namespace {

constexpr EnumMember kMembers[] = {
    {AttachmentDownloadTaskState::Active, u"Active"},
    {AttachmentDownloadTaskState::Paused, u"Paused"},
    {AttachmentDownloadTaskState::Completed, u"Completed"},
};
constexpr EnumClassTable kTable(kMembers, AttachmentDownloadTaskState::Active,
                                EnumClassTable::FromIntWord::UnexpectedValue);

}  // namespace

AttachmentDownloadTaskState AttachmentDownloadTaskState::fromInt(int intValue) {
  return Value(kTable.fromInt(intValue));
}

QString AttachmentDownloadTaskState::name() const { return kTable.name(m_value); }

#include "attachment/upload/AppendAttachmentChunkError.h"

#include "EnumClassTable.h"

namespace client_server_protocol {

namespace {

constexpr EnumMember kAppendAttachmentChunkErrorMembers[] = {
    {AppendAttachmentChunkError::NoError, u"NoError"},
    {AppendAttachmentChunkError::AttachmentNotFoundByAttachmentIdError,
     u"AttachmentNotFoundByAttachmentIdError"},
    {AppendAttachmentChunkError::WrongAttachmentStateError, u"WrongAttachmentStateError"},
    {AppendAttachmentChunkError::WrongChunkOffsetError, u"WrongChunkOffsetError"},
    {AppendAttachmentChunkError::ChunkDataTooLongError, u"ChunkDataTooLongError"},
    {AppendAttachmentChunkError::FileWriteError, u"FileWriteError"},
    {AppendAttachmentChunkError::UnknownError, u"UnknownError"},
};
constexpr EnumClassTable kAppendAttachmentChunkErrorTable(
    kAppendAttachmentChunkErrorMembers, AppendAttachmentChunkError::NoError,
    EnumClassTable::FromIntWord::UnexpectedValue);

}  // namespace

AppendAttachmentChunkError AppendAttachmentChunkError::fromInt(int intValue) {
  return Value(kAppendAttachmentChunkErrorTable.fromInt(intValue));
}

QString AppendAttachmentChunkError::name() const {
  return kAppendAttachmentChunkErrorTable.name(m_value);
}

}  // namespace client_server_protocol

#include "attachment/upload/AppendAttachmentChunkError.h"

#include "EnumClassTable.h"

namespace client_server_protocol {

namespace {

constexpr EnumMember kMembers[] = {
    {AppendAttachmentChunkError::NoError, u"NoError"},
    {AppendAttachmentChunkError::AttachmentNotFoundByAttachmentIdError,
     u"AttachmentNotFoundByAttachmentIdError"},
    {AppendAttachmentChunkError::WrongAttachmentStateError, u"WrongAttachmentStateError"},
    {AppendAttachmentChunkError::WrongChunkOffsetError, u"WrongChunkOffsetError"},
    {AppendAttachmentChunkError::ChunkDataTooLongError, u"ChunkDataTooLongError"},
    {AppendAttachmentChunkError::FileWriteError, u"FileWriteError"},
    {AppendAttachmentChunkError::UnknownError, u"UnknownError"},
};
constexpr EnumClassTable kTable(kMembers, AppendAttachmentChunkError::NoError,
                                EnumClassTable::FromIntWord::UnexpectedValue);

}  // namespace

AppendAttachmentChunkError AppendAttachmentChunkError::fromInt(int intValue) {
  return Value(kTable.fromInt(intValue));
}

QString AppendAttachmentChunkError::name() const { return kTable.name(m_value); }

}  // namespace client_server_protocol

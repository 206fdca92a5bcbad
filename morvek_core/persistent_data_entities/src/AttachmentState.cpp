#include "AttachmentState.h"

#include "EnumClassTable.h"

namespace {

constexpr EnumMember kMembers[] = {
    {AttachmentState::Initial, u"Initial"},
    {AttachmentState::ChecksumCalculationOnClientSideInProgress,
     u"ChecksumCalculationOnClientSideInProgress"},
    {AttachmentState::ChecksumCalculationOnClientSideFailed,
     u"ChecksumCalculationOnClientSideFailed"},
    {AttachmentState::UploadFromClientToServerInProgress, u"UploadFromClientToServerInProgress"},
    {AttachmentState::UploadFromClientToServerFailed, u"UploadFromClientToServerFailed"},
    {AttachmentState::ChecksumVerificationOnServerSideInProgress,
     u"ChecksumVerificationOnServerSideInProgress"},
    {AttachmentState::ChecksumVerificationOnServerSideMismatch,
     u"ChecksumVerificationOnServerSideMismatch"},
    {AttachmentState::ChecksumVerificationOnServerSideFailed,
     u"ChecksumVerificationOnServerSideFailed"},
    {AttachmentState::ReadyForDownloadFromServerToClient, u"ReadyForDownloadFromServerToClient"},
};
constexpr EnumClassTable kTable(kMembers, AttachmentState::Initial,
                                EnumClassTable::FromIntWord::UnexpectedIntValue);

}  // namespace

AttachmentState AttachmentState::fromInt(int intValue) {
  return Value(kTable.fromInt(intValue));
}

QString AttachmentState::name() const { return kTable.name(m_value); }

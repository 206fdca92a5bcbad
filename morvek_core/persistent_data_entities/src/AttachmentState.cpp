/*
 * Converts attachment states to and from their numbers and names. Both directions go through one
 * constant table, which also holds the state that stands in for an unknown number.
 */
#include "AttachmentState.h"

#include "EnumClassTable.h"

namespace {

// Each row pairs a value with its name. The numbers have gaps at 2 to 4, 6, 10 and 11, so a number
// between 1 and 15 is not enough to be a state.
constexpr EnumMember kAttachmentStateMembers[] = {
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
// Initial is the fallback here, whereas a default-constructed Attachment starts in
// UploadFromClientToServerInProgress.
constexpr EnumClassTable kAttachmentStateTable(kAttachmentStateMembers, AttachmentState::Initial,
                                               EnumClassTable::FromIntWord::UnexpectedIntValue);

}  // namespace

// For example, 8 gives UploadFromClientToServerInProgress, while 6 has no row and gives Initial.
AttachmentState AttachmentState::fromInt(int intValue) {
  return Value(kAttachmentStateTable.fromInt(intValue));
}

QString AttachmentState::name() const { return kAttachmentStateTable.name(m_value); }

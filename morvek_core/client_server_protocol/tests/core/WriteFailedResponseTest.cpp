/*
 * Goes through every built response class and checks what its answer to a failed write tells the
 * client. Each answer is made by writeFailedResponse, written to bytes and read back, so the test
 * sees what survives the wire and not what the object held before. Classes for which no answer is
 * made are gathered by name and compared with a fixed list at the end. A new response class
 * without an error item therefore has to be added to that list.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "attachment/upload/AppendAttachmentChunkResponse.h"
#include "core/NetworkMessage.h"
#include "core/Response.h"
#include "core/ResponseError.h"
#include "core/ResponseWithError.h"
#include "server_property/smtp_server_options/SendTestEmailResponse.h"
#include "impl/MessageClassDispatch.h"
#include "user_registration/user_self_registration/UserSelfRegistrationResponse.h"

namespace {

using namespace client_server_protocol;
using client_server_protocol_impl::forEachMessageTypeRow;
using client_server_protocol_impl::kIsBuilt;

// What a client reads of the failed write's answer: the error travels in the response's bytes
// where the class has an item for it, else the class has none.
TEST(WriteFailedResponseTest, EveryResponseWithAnErrorItemOrACodeOfItsOwnCarriesTheFailure) {
  const ResponseError failed(QStringLiteral("Storage write failed"));
  QStringList withoutErrorItem;
  // The lambda runs once for each row, with the row passed as a type. That lets the conditions
  // below be decided at compile time.
  forEachMessageTypeRow([&]<typename Row>() {
    // For a row that is not built, the body is discarded and its message class is never named.
    if constexpr (kIsBuilt<Row>) {
      using C = typename Row::MessageClass;
      if constexpr (std::is_base_of_v<Response, C>) {
        SCOPED_TRACE(Row::kName.data());
        const QSharedPointer<Response> answer = writeFailedResponse(C(), failed);
        // A null answer means that the class has no place for the failure. The return leaves only
        // this call of the lambda, so the rows after it are still checked.
        if (answer.isNull()) {
          withoutErrorItem.append(QString::fromLatin1(Row::kName.data(), Row::kName.size()));
          return;
        }
        // The answer must keep the type of the response it stands for. A failed ASSERT also leaves
        // just this row.
        ASSERT_EQ(answer->type().toInt(), Row::kTypeId);
        // No error item: their refusal form tells the failure by its status, or nothing.
        static const QStringList kRefusalForms{QStringLiteral("InitConnectionResponse"),
                                               QStringLiteral("LoginResponse"),
                                               QStringLiteral("TcpPingResponse")};
        // For these three only the type is checked, as there is no error item to read back.
        if (kRefusalForms.contains(QLatin1String(Row::kName.data(), Row::kName.size()))) {
          return;
        }
        // The call gives a raw pointer that the test owns, so it goes straight into a unique_ptr.
        // It is tested for null before the dereference below.
        const std::unique_ptr<NetworkMessage> read(
            NetworkMessage::createFromByteArray(answer->toByteArray(false)));
        ASSERT_NE(read, nullptr);
        // Holds because the row's class derives from Response and the answer was written with that
        // row's type id.
        const auto &response = static_cast<const Response &>(*read);
        // Three classes are asked for a field of their own: two have an error code and one has a
        // text. They must be tried before the general branch, which expects the whole error in
        // error().
        if (const auto *append = dynamic_cast<const AppendAttachmentChunkResponse *>(&response)) {
          EXPECT_EQ(append->appendAttachmentChunkError(),
                    AppendAttachmentChunkError::FileWriteError);
        } else if (const auto *registration =
                       dynamic_cast<const UserSelfRegistrationResponse *>(&response)) {
          EXPECT_EQ(registration->userSelfRegistrationError(),
                    UserSelfRegistrationError::CannotCreateUserInDatabase);
        } else if (const auto *email = dynamic_cast<const SendTestEmailResponse *>(&response)) {
          // Only the text is compared here, not the error code.
          EXPECT_EQ(email->errorText(), failed.errorText());
        } else {
          EXPECT_EQ(response.error(), failed);
        }
      }
    }
  });
  // The request id, then the data: their failed write is told by the error event.
  EXPECT_EQ(withoutErrorItem.join(u' ').toStdString(),
            "RenewWebApiAccessTokenResponse BasicGlobalPermissionsResponse "
            "BasicPrivateRoomPermissionsResponse BasicPublicRoomPermissionsResponse "
            "PresenceStatusesResponse FirebaseOptionsResponse UsersByUserIdsResponse "
            "SearchUserResponse UserPicturesChecksumResponse UserPictureResponse "
            "UserThumbnailsResponse IsUserNameAvailableResponse "
            "UserSelfRegistrationRequirementsResponse CheckEmailAddressVerificationCodeResponse "
            "SendEmailAddressVerificationCodeResponse AttachmentSummaryChecksumsResponse "
            "AttachmentPagesResponse AttachmentIdToLastModifiedResponse AttachmentsResponse "
            "AttachmentFileInfoResponse ClearStorageCacheResponse PingScoresResponse "
            "PingTimesResponse ServerCrashReportsResponse ServerHealthResponse "
            "RoomsByRoomIdsResponse RoomPicturesChecksumResponse RoomPictureResponse "
            "TelemetrySnapshotsResponse TextMessagesInRoomResponse "
            "TextMessageSummaryChecksumsResponse TextMessagePagesResponse "
            "TextMessageIdToLastModifiedResponse TextMessagesResponse "
            "LatestTextMessagesInRoomResponse TextMessageBundleResponse "
            "UserIntercomSummariesResponse UsersToRoomsChartResponse "
            "TransmitSvcVideoFrameResponse TransmitVideoFrameResponse");
}

}  // namespace

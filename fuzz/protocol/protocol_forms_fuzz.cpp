// The nested forms that travel inside message items: the first byte picks the form, the rest
// is its bytes. A form that reads writes bytes that read back and write the same again.
#include <QMap>

#include "FuzzSupport.h"
#include "core/ResponseError.h"
#include "impl/AttachmentSerializer.h"
#include "impl/MediaFrameSerializers.h"
#include "impl/NetworkMessageUtil.h"
#include "impl/PictureSerializers.h"
#include "impl/RoomSerializer.h"
#include "impl/TextMessageSerializer.h"
#include "impl/UserSerializer.h"
#include "impl/UserSessionInfoSerializer.h"
#include "impl/UsersToImportSerializer.h"

namespace {

using namespace client_server_protocol;
using namespace client_server_protocol_impl;

// Checks one serializer per input through a table of functions with the same signature. The entry
// point takes a byte as the index into kForms and passes the rest to that function, which is an
// instance of requireStableForm for a type and its serializer, or the separate check for
// ResponseError. The seeds use the same indexes, so the table's order is part of the input format.
template <typename T, typename Serializer>
void requireStableForm(const QByteArray &bytes) {
  T value;
  // A refused input ends the check, and value is not looked at after a refusal.
  if (!Serializer::fromByteArray(bytes, &value)) {
    return;
  }
  const QByteArray written = Serializer::toByteArray(value);
  T again;
  // From here a refusal is a failure, since these bytes came from the serializer's own writer.
  FUZZ_REQUIRE(Serializer::fromByteArray(written, &again));
  // Bytes are compared, not values, so T needs a default constructor but no equality operator.
  FUZZ_REQUIRE(Serializer::toByteArray(again) == written);
}

// ResponseError reads by returning a value, with no success flag, so no input is skipped: garbage
// too must settle on a form that writes the same again.
void requireStableResponseError(const QByteArray &bytes) {
  const QByteArray written = ResponseError::fromByteArray(bytes).toByteArray();
  FUZZ_REQUIRE(ResponseError::fromByteArray(written).toByteArray() == written);
}

using FormCheck = void (*)(const QByteArray &);

// Indexes start at 0: Attachment is 0, User is 13, the ResponseError check is 27. A new entry in
// the middle shifts those after it, and the numbers in fuzzSeeds() must follow. One at the end
// changes what larger bytes choose: with 28 entries byte 28 gives form 0, with 29 it gives form
// 28.
constexpr FormCheck kForms[] = {
    &requireStableForm<Attachment, AttachmentSerializer>,
    &requireStableForm<AttachmentSet, AttachmentSerializer>,
    &requireStableForm<SvcVideoFrame, SvcVideoFrameSerializer>,
    &requireStableForm<MorvekVideoFrame, MorvekVideoFrameSerializer>,
    &requireStableForm<MorvekAudioFrame, MorvekAudioFrameSerializer>,
    &requireStableForm<OldMorvekAudioFrame, OldMorvekAudioFrameSerializer>,
    &requireStableForm<MorvekServerHealth, MorvekServerHealthSerializer>,
    &requireStableForm<UserPicture, UserPictureSerializer>,
    &requireStableForm<RoomPicture, RoomPictureSerializer>,
    &requireStableForm<Room, RoomSerializer>,
    &requireStableForm<RoomSet, RoomSerializer>,
    &requireStableForm<TextMessage, TextMessageSerializer>,
    &requireStableForm<TextMessageSet, TextMessageSerializer>,
    &requireStableForm<User, UserSerializer>,
    &requireStableForm<QList<User>, UserSerializer>,
    &requireStableForm<UserSessionInfo, UserSessionInfoSerializer>,
    &requireStableForm<UserSessionInfoList, UserSessionInfoSerializer>,
    &requireStableForm<UserToImport, UsersToImportSerializer>,
    &requireStableForm<QList<UserToImport>, UsersToImportSerializer>,
    &requireStableForm<QMap<qint64, QByteArray>, NetworkMessageUtil>,
    &requireStableForm<QMap<qint64, PresenceStatus>, NetworkMessageUtil>,
    &requireStableForm<QMap<qint64, qint64>, NetworkMessageUtil>,
    &requireStableForm<EntityPage, NetworkMessageUtil>,
    &requireStableForm<EntityPageList, NetworkMessageUtil>,
    &requireStableForm<UserToRoomRelation, NetworkMessageUtil>,
    &requireStableForm<QList<UserToRoomRelation>, NetworkMessageUtil>,
    &requireStableForm<UsersToRoomsChart, NetworkMessageUtil>,
    &requireStableResponseError,
};
// The count has to fit in a quint8, so the table can hold at most 255 entries.
constexpr quint8 kFormCount = sizeof(kForms) / sizeof(kForms[0]);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzInput input(data, size);
  // With 28 forms, byte 41 chooses 41 % 28 = 13, the User form. An empty input gives byte 0, so
  // form 0 gets no bytes.
  const quint8 form = input.takeByte() % kFormCount;
  kForms[form](input.rest());
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  QList<QByteArray> seeds;
  // Puts the form byte in front, as the entry point takes it off.
  const auto seed = [&seeds](quint8 form, const QByteArray &bytes) {
    seeds.append(FuzzInputWriter().byte(form).bytes(bytes).toByteArray());
  };
  // Each form also gets an empty body, including those with no filled seed below.
  for (quint8 form = 0; form < kFormCount; ++form) {
    seed(form, QByteArray());
  }
  QMap<qint64, qint64> pairs;
  pairs.insert(1, 2);
  pairs.insert(-5, 7);
  // The literal numbers from here on are places in kForms and must match the type written: 21 is
  // the map of qint64 to qint64, 19 the map to byte arrays.
  seed(21, NetworkMessageUtil::toByteArray(pairs));
  QMap<qint64, QByteArray> blobs;
  blobs.insert(3, QByteArray("three"));
  seed(19, NetworkMessageUtil::toByteArray(blobs));
  seed(27, ResponseError(QStringLiteral("No such room")).toByteArray());

  UserProperties userProperties;
  userProperties.m_firstName = QStringLiteral("Ann");
  const User user(7, QStringLiteral("ann"), QStringLiteral("stored-hash"), UserStatus::Suspended,
                  true, userProperties, 1000, 2000);
  seed(13, UserSerializer::toByteArray(user));
  // A default User beside a filled one puts unset fields into the list form.
  seed(14, UserSerializer::toByteArray(QList<User>{user, User()}));
  const Room room(2, RoomType::Public, QStringLiteral("room"), RoomProperties(), 10, 20);
  seed(9, RoomSerializer::toByteArray(room));
  seed(10, RoomSerializer::toByteArray(RoomSet({room})));
  const TextMessage message(5, 3, 4, 0, TextMessageType::Issue, TextMarkupType::TextMarkdown,
                            QStringLiteral("hello"), TextMessageProperties(), 30, 40);
  seed(11, TextMessageSerializer::toByteArray(message));
  seed(12, TextMessageSerializer::toByteArray(TextMessageSet({message})));
  const Attachment attachment(8, 5, 6, AttachmentState::Initial, QStringLiteral("a.txt"), 12,
                              QByteArray("sum"), AttachmentProperties(), 50, 60);
  seed(0, AttachmentSerializer::toByteArray(attachment));
  seed(1, AttachmentSerializer::toByteArray(AttachmentSet({attachment})));
  seed(6, MorvekServerHealthSerializer::toByteArray(MorvekServerHealth()));
  return seeds;
}

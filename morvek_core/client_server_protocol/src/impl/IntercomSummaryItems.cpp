/*
 * Reads and appends the items of an intercom summary as part of a larger message body. Both
 * functions work on the caller's reader or list, so other items may stand before or after these.
 */
#include "impl/IntercomSummaryItems.h"

namespace client_server_protocol_impl {
namespace {

FlatSet<qint64> readRoomSet(client_server_protocol::MessageArgsReader &reader) {
  return FlatSet<qint64>(reader.read<QList<qint64>>());
}

}  // namespace

UserIntercomSummary readIntercomSummaryItems(client_server_protocol::MessageArgsReader &reader) {
  const qint64 userId = reader.read<qint64>();
  // All four lists have the same type, so a changed order would go unnoticed by the reader; keep
  // it equal to the order in addIntercomSummaryItems.
  const FlatSet<qint64> receiveAudio = readRoomSet(reader);
  const FlatSet<qint64> streamAudio = readRoomSet(reader);
  const FlatSet<qint64> receiveCamera = readRoomSet(reader);
  const FlatSet<qint64> streamCamera = readRoomSet(reader);
  return UserIntercomSummary(userId, receiveAudio, streamAudio, receiveCamera, streamCamera);
}

void addIntercomSummaryItems(ArgList &args, const UserIntercomSummary &summary) {
  args.addInt64(summary.userId());
  args.addInt64List(summary.roomIdsToReceiveAudioFrom().list());
  args.addInt64List(summary.roomIdsToStreamAudioTo().list());
  args.addInt64List(summary.roomIdsToReceiveCameraFrom().list());
  args.addInt64List(summary.roomIdsToStreamCameraTo().list());
}

}  // namespace client_server_protocol_impl

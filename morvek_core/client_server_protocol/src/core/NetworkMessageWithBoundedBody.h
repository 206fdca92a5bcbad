#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace client_server_protocol {

class NetworkMessage;

// NetworkMessage::createFromByteArray with a lower cap on what a compressed body may inflate to
// (the cap of the unbounded form still holds above it); inflating stops at the cap. A plain body
// is cut from bytes in place when the caller hands over their only reference.
NetworkMessage *createNetworkMessageWithBoundedBody(QByteArray bytes,
                                                    qsizetype maxDecompressedBodySize);

}  // namespace client_server_protocol

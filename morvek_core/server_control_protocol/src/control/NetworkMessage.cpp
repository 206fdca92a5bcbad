/*
 * Frames control messages for the wire and rebuilds them. On the way in, the type id is read
 * first, selects a builder, and that builder hands the decoded list to the fromArgs of the
 * concrete class. On the way out, the virtual toArgs supplies the list and the id goes in front.
 * Parsing failures end in a null pointer and Critical log lines.
 */
#include "control/NetworkMessage.h"

#include <QDebug>
#include <QtEndian>

#include "LoggerAt.h"
#include "control/CreateOrUpdateAdminAccountCommand.h"
#include "control/PingRequest.h"
#include "control/PingResponse.h"
#include "control/ServerErrorEvent.h"
#include "control/ServerInitialInfoRequest.h"
#include "control/ServerInitialInfoResponse.h"

namespace morvek_server_control_protocol {
namespace {

// Serves as the size of the written id, the least length accepted and the offset where the
// arguments begin, so these three stay in step.
constexpr qsizetype kTypeSize = 2;

// Turns the null message that fromArgs returns on failure into a null pointer. A null message
// still carries its type, so the log line can name it; fromArgs has already logged the arguments
// by then.
template <typename Message>
std::unique_ptr<NetworkMessage> build(const ArgList &args) {
  Message message = Message::fromArgs(args);
  if (message.isNull()) {
    qCritical().noquote() << QStringLiteral("Cannot create ") + message.type().name() +
                                 QStringLiteral(" from QByteArray");
    return nullptr;
  }
  return std::make_unique<Message>(std::move(message));
}

using Builder = std::unique_ptr<NetworkMessage> (*)(const ArgList &);

// A new message type needs a case here; without one its messages are refused as unexpected.
Builder builderOf(NetworkMessageType type) {
  switch (type.value()) {
    case NetworkMessageType::ServerErrorEvent:
      return &build<ServerErrorEvent>;
    case NetworkMessageType::PingRequest:
      return &build<PingRequest>;
    case NetworkMessageType::PingResponse:
      return &build<PingResponse>;
    case NetworkMessageType::ServerInitialInfoRequest:
      return &build<ServerInitialInfoRequest>;
    case NetworkMessageType::ServerInitialInfoResponse:
      return &build<ServerInitialInfoResponse>;
    case NetworkMessageType::CreateOrUpdateAdminAccountCommand:
      return &build<CreateOrUpdateAdminAccountCommand>;
    case NetworkMessageType::Unknown:
      break;
  }
  return nullptr;
}

}  // namespace

NetworkMessage::NetworkMessage(NetworkMessageType type, bool isNull)
    : m_type(type), m_isNull(isNull) {}

NetworkMessage::~NetworkMessage() = default;

QByteArray NetworkMessage::toByteArray() const {
  const QByteArray args = toArgs().toByteArray();
  // The buffer starts uninitialized, and the 16-bit write fills both bytes. PingRequest, number
  // 10, gives 0A 00.
  QByteArray bytes(kTypeSize, Qt::Uninitialized);
  qToLittleEndian<qint16>(qint16(m_type.toInt()), bytes.data());
  return bytes + args;
}

NetworkMessageType NetworkMessage::type(const QByteArray &bytes) {
  // Has to come before the read below, which takes two bytes from a bare pointer and knows no
  // length.
  if (bytes.size() < kTypeSize) {
    qCritical().noquote() << QStringLiteral(
                                 "serializedNetworkMessage.length() too small: %1. Must be at "
                                 "least %2.")
                                 .arg(bytes.size())
                                 .arg(kTypeSize);
    return NetworkMessageType::Unknown;
  }
  return NetworkMessageType::fromInt16Value(qFromLittleEndian<qint16>(bytes.constData()));
}

std::unique_ptr<NetworkMessage> NetworkMessage::createFromByteArray(const QByteArray &bytes) {
  const NetworkMessageType messageType = type(bytes);
  const Builder builder = builderOf(messageType);
  // Also catches input that was too short, since type() gives Unknown for it. That input logs
  // twice, whereas an id of 0 is a listed value and logs only here.
  if (builder == nullptr) {
    qCritical().noquote() << QStringLiteral("Unexpected NetworkMessage::NetworkMessageType: ") +
                                 QString::number(messageType.toInt());
    return nullptr;
  }
  ArgList args;
  // Both id bytes are known to exist at this point. If nothing follows them, the list is parsed
  // from an empty array.
  if (!ArgList::fromByteArray(bytes.mid(kTypeSize), &args)) {
    qCritical() << "Cannot create args";
    return nullptr;
  }
  return builder(args);
}

QString NetworkMessage::bracketedText(const QString &fields) const {
  return m_type.name() + u'[' + (m_isNull ? QStringLiteral("Null") : fields) + u']';
}

void NetworkMessage::logWrongArgs(NetworkMessageType type, const ArgList &args,
                                  std::source_location where) {
  // A new message class that carries a secret must be added to this condition, or its arguments
  // are logged in full.
  const bool hasSecret = type == NetworkMessageType::CreateOrUpdateAdminAccountCommand;
  loggerAt(where).critical() << "Wrong args:"
                             << (hasSecret ? args.toMaskedString() : args.toString());
}

}  // namespace morvek_server_control_protocol

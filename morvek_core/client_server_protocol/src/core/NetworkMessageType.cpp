#include "core/NetworkMessageType.h"

#include <QDebug>
#include <iterator>

#include "LogFloodLimit.h"
#include "core/NetworkMessageTypeList.h"

namespace client_server_protocol {
namespace {

struct Row {
  qint16 id;
  QStringView name;
  bool isCompressible;
  bool hasSecret;
};

// Row positions in table order, so that the id switch below can point into kRows.
enum RowIndex {
#define MORVEK_X(id, Name, compression, secret, Class, errorResponse) kRowOf##Name,
  MORVEK_NETWORK_MESSAGE_TYPES(MORVEK_X)
#undef MORVEK_X
};

constexpr Row kRows[] = {
#define MORVEK_X(id, Name, compression, secret, Class, errorResponse) \
  {id, u"" #Name, registry_column::compression, registry_column::secret},
    MORVEK_NETWORK_MESSAGE_TYPES(MORVEK_X)
#undef MORVEK_X
};

// One jump on the id; a repeated id in the registry does not compile.
const Row *rowOf(int value) {
  switch (value) {
#define MORVEK_X(id, Name, compression, secret, Class, errorResponse) \
  case id:                                                            \
    return &kRows[kRowOf##Name];
    MORVEK_NETWORK_MESSAGE_TYPES(MORVEK_X)
#undef MORVEK_X
    default:
      return nullptr;
  }
}

QString literalText(QStringView text) {
  // The names are literals, so the text can point at them instead of copying.
  return QString::fromRawData(text.data(), text.size());
}

}  // namespace

NetworkMessageType NetworkMessageType::fromInt(int intValue) {
  if (intValue == Unknown || intValue == NetworkMessageWithCompressedArgsDataMark ||
      rowOf(intValue) != nullptr) {
    return NetworkMessageType(static_cast<Value>(intValue));
  }
  // A peer names the type of each message it sends.
  static LogFloodLimit s_limit;
  if (const LogFloodLimit::Admission admission = s_limit.admit()) {
    qCritical() << "Unexpected value:" << intValue << admission;
  }
  return Unknown;
}

const NetworkMessageTypeList &NetworkMessageType::allValues() {
  static const NetworkMessageTypeList values = [] {
    QList<NetworkMessageType> list;
    list.reserve(std::size(kRows) + 2);
    list.append(Unknown);
    for (const Row &row : kRows) {
      list.append(static_cast<Value>(row.id));
    }
    list.append(NetworkMessageWithCompressedArgsDataMark);
    return NetworkMessageTypeList(list);
  }();
  return values;
}

QString NetworkMessageType::name() const {
  if (const Row *row = rowOf(m_value)) {
    return literalText(row->name);
  }
  switch (m_value) {
    case Unknown:
      return QStringLiteral("Unknown");
    case NetworkMessageWithCompressedArgsDataMark:
      return QStringLiteral("NetworkMessageWithCompressedArgsDataMark");
    default:
      break;
  }
  const QString decimal = QString::number(m_value);
  qCritical() << "Unexpected m_value:" << decimal;
  return decimal;
}

bool NetworkMessageType::isCompressible() const {
  const Row *row = rowOf(m_value);
  return row == nullptr || row->isCompressible;
}

bool NetworkMessageType::hasSecret() const {
  const Row *row = rowOf(m_value);
  return row != nullptr && row->hasSecret;
}

}  // namespace client_server_protocol

#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <initializer_list>

#include "core/NetworkMessageType.h"

namespace client_server_protocol {

// Message types in ascending order of their number, each once, whatever order and repeats
// they were given in. The handshake messages carry one as an Int16List item.
class NetworkMessageTypeList {
 public:
  NetworkMessageTypeList() = default;
  NetworkMessageTypeList(std::initializer_list<NetworkMessageType> values);
  explicit NetworkMessageTypeList(const QList<NetworkMessageType> &values);

  // The numbers of an Int16List item, each kept as it is, known to the registry or not.
  static NetworkMessageTypeList fromInt16List(const QList<qint16> &numbers);
  QList<qint16> toInt16List() const;
  // "{1,3,5}": the numbers joined by commas without blanks; "{}" when empty.
  QString toString() const;

  const QList<NetworkMessageType> &values() const { return m_values; }
  qsizetype count() const { return m_values.size(); }
  bool isEmpty() const { return m_values.isEmpty(); }
  bool contains(NetworkMessageType type) const;

  friend bool operator==(const NetworkMessageTypeList &a,
                         const NetworkMessageTypeList &b) = default;

 private:
  void normalize();

  QList<NetworkMessageType> m_values;
};

}  // namespace client_server_protocol

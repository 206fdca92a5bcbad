/*
 * Keeps message types sorted and free of duplicates, and converts them to and from 16-bit numbers
 * and text. Both constructors that take values end in normalize(), and contains() relies on that
 * order for its binary search, so new code that fills m_values must normalize it too.
 */
#include "core/NetworkMessageTypeList.h"

#include <QStringList>

#include <algorithm>

namespace client_server_protocol {
namespace {

bool ascending(NetworkMessageType a, NetworkMessageType b) { return a.value() < b.value(); }

}  // namespace

NetworkMessageTypeList::NetworkMessageTypeList(std::initializer_list<NetworkMessageType> values)
    : m_values(values) {
  normalize();
}

NetworkMessageTypeList::NetworkMessageTypeList(const QList<NetworkMessageType> &values)
    : m_values(values) {
  normalize();
}

QString NetworkMessageTypeList::toString() const {
  QStringList numbers;
  numbers.reserve(m_values.size());
  for (const NetworkMessageType type : m_values) {
    numbers.append(QString::number(type.toInt()));
  }
  return QLatin1Char('{') + numbers.join(QLatin1Char(',')) + QLatin1Char('}');
}

NetworkMessageTypeList NetworkMessageTypeList::fromInt16List(const QList<qint16> &numbers) {
  QList<NetworkMessageType> values;
  values.reserve(numbers.size());
  for (const qint16 number : numbers) {
    // Cast directly because fromInt would turn each unregistered number into Unknown, losing its
    // value and merging several into one entry.
    values.append(static_cast<NetworkMessageType::Value>(number));
  }
  return NetworkMessageTypeList(values);
}

QList<qint16> NetworkMessageTypeList::toInt16List() const {
  QList<qint16> numbers;
  numbers.reserve(m_values.size());
  for (const NetworkMessageType type : m_values) {
    numbers.append(type.value());
  }
  return numbers;
}

bool NetworkMessageTypeList::contains(NetworkMessageType type) const {
  return std::binary_search(m_values.cbegin(), m_values.cend(), type, ascending);
}

void NetworkMessageTypeList::normalize() {
  // std::unique drops only adjacent repeats, so the sort must come first: 5,1,5 becomes 1,5,5 and
  // then 1,5.
  std::sort(m_values.begin(), m_values.end(), ascending);
  m_values.erase(std::unique(m_values.begin(), m_values.end()), m_values.end());
  m_values.squeeze();
}

}  // namespace client_server_protocol

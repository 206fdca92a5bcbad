/*
 * Maps an event type to its name through a table that must keep the order of the enum values.
 */
#include "impl/JsonEventType.h"

#include <QDebug>
#include <iterator>

namespace http_request_processor_impl {
namespace {

// Indexed by value.
constexpr const char16_t *kNames[] = {
    u"TextMessagesCreated", u"TextMessagesUpdated", u"TextMessageDeleted",
    u"RoomCreated",         u"RoomUpdated",         u"RoomDeleted",
};

}  // namespace

QString JsonEventType::name() const {
  // The table holds six names, so 0 to 5 pass; -1 or 6 would read outside it.
  if (m_value < 0 || m_value >= qint32(std::size(kNames))) {
    qCritical() << "Unexpected JsonEventType value:" << qint32(m_value);
    return QString::number(qint32(m_value));
  }
  return QString::fromUtf16(kNames[m_value]);
}

}  // namespace http_request_processor_impl

/*
 * Builds a one-line text of a presence map in ascending key order, shaped like {5:A, 9:B} with
 * status names for A and B; an empty map gives {}.
 */
#include "impl/PresenceStatusMapText.h"

#include <QStringList>

namespace client_server_protocol_impl {

QString presenceStatusMapText(const QMap<qint64, PresenceStatus> &statuses) {
  QStringList entries;
  entries.reserve(statuses.size());
  for (auto it = statuses.cbegin(); it != statuses.cend(); ++it) {
    entries.append(QString::number(it.key()) + QLatin1Char(':') + it.value().name());
  }
  return QLatin1Char('{') + entries.join(QLatin1StringView(", ")) + QLatin1Char('}');
}

}  // namespace client_server_protocol_impl

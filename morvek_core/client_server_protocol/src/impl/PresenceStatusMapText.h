#pragma once

#include <QMap>
#include <QString>
#include <QtGlobal>

#include "PresenceStatus.h"

namespace client_server_protocol_impl {

// {5:Available, 7:Away}: ascending user id, each with its status name; {} for none.
QString presenceStatusMapText(const QMap<qint64, PresenceStatus> &statuses);

}  // namespace client_server_protocol_impl

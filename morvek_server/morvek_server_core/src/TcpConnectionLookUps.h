#pragma once

#include <QList>
#include <QtGlobal>

#include "TcpConnectionList.h"

class MorvekServer;

TcpConnectionList tcpConnectionsByUserIds(MorvekServer *server, const QList<qint64> &userIds);

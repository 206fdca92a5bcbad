#pragma once

#include <QMetaType>
#include <QSharedPointer>
#include <QString>

#include "core/Response.h"

// What a request answered without a connection: its response (may be null) and, when there is
// none, why.
struct RequestResult {
  QSharedPointer<client_server_protocol::Response> m_response;
  QString m_errorText;
};

Q_DECLARE_METATYPE(RequestResult)

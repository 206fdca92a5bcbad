#include "impl/LoginViaDirectoryServerRoutine.h"

#include <QDebug>

#include "MorvekServer.h"

using client_server_protocol::LoginRequest;
using client_server_protocol::LoginResponse;

namespace network_message_processor_impl {

LoginViaDirectoryServerRoutine::LoginViaDirectoryServerRoutine(const LoginRequest &request,
                                                               MorvekServer *server)
    : QObject(nullptr), m_request(request), m_server(server) {}

void LoginViaDirectoryServerRoutine::start() {
  qWarning() << "Directory Server login is not supported yet";
  emit done(LoginResponse(m_request.requestId(),
                          LoginResponseStatus::DirectoryServerUnavailableError, QByteArray(), -1,
                          m_server->args().m_isCloudMode),
            nullptr);
  deleteLater();
}

}  // namespace network_message_processor_impl

#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "DirectoryServerOptions.h"
#include "core/Request.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_directoryServerOptions, Bool m_changeAdminPassword]: new
// directory server options; the flag says whether the administrator password in them replaces the
// stored one.
class SetDirectoryServerOptionsRequest : public Request {
 public:
  SetDirectoryServerOptionsRequest();
  SetDirectoryServerOptionsRequest(qint32 requestId,
                                   const DirectoryServerOptions &directoryServerOptions,
                                   bool changeAdminPassword);

  // Empty option bytes give null options, the "not configured" state. Other bytes that the
  // payload's reader refuses make the whole request null: storing the null options they give
  // would wipe the setting.
  static SetDirectoryServerOptionsRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const DirectoryServerOptions &directoryServerOptions() const { return m_directoryServerOptions; }
  bool changeAdminPassword() const { return m_changeAdminPassword; }

  bool operator==(const SetDirectoryServerOptionsRequest &other) const = default;

 private:
  DirectoryServerOptions m_directoryServerOptions;
  bool m_changeAdminPassword = false;
};

// [Int32 m_requestId, ByteArray m_error]
class SetDirectoryServerOptionsResponse : public Response {
 public:
  SetDirectoryServerOptionsResponse();
  SetDirectoryServerOptionsResponse(qint32 requestId, const ResponseError &error);

  static SetDirectoryServerOptionsResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const SetDirectoryServerOptionsResponse &other) const = default;
};

}  // namespace client_server_protocol

#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int32 m_target]: asks the server to send a test push notification.
class TestPushNotificationRequest : public Request {
 public:
  // The recipients of the test push. Any other value is carried as it is and reaches the same
  // sessions as AllUsers.
  enum class Target : qint32 {
    SenderOnly = 0,  // every session of the requesting user
    AllUsers = 1,    // every live session of the server
  };
  // "SenderOnly", "AllUsers", or "Unknown" for any other value.
  static QString targetName(Target target);

  TestPushNotificationRequest();
  TestPushNotificationRequest(qint32 requestId, Target target);

  // Any 32-bit target is accepted.
  static TestPushNotificationRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  Target target() const { return m_target; }
  // Whether the push goes to every live session rather than to the sender's own ones.
  bool isForAllLiveSessions() const { return m_target != Target::SenderOnly; }

  bool operator==(const TestPushNotificationRequest &other) const = default;

 private:
  Target m_target = Target::SenderOnly;
};

// [Int32 m_requestId, ByteArray m_error]: says nothing about delivery.
class TestPushNotificationResponse : public Response {
 public:
  TestPushNotificationResponse();
  TestPushNotificationResponse(qint32 requestId, const ResponseError &error);

  static TestPushNotificationResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const TestPushNotificationResponse &other) const = default;
};

}  // namespace client_server_protocol

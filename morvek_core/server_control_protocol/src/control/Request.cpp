/*
 * Numbers requests from a single static counter that all callers share.
 */
#include "control/Request.h"

namespace morvek_server_control_protocol {

qint32 Request::nextRequestId() {
  static qint32 next = 0;
  // Incrementing before returning keeps 0 out of the sequence, so it stays free for null requests.
  return ++next;
}

}  // namespace morvek_server_control_protocol

/*
 * Reports the server's load and version figures as one flat JSON object. createRequest needs
 * nothing from the HTTP request, as the route has no parameters, and writeResponse copies the
 * sampled values under their JSON names without converting them.
 */
#include "impl/handlers/GetServerHealthJsonRequestHandler.h"

#include "MorvekServerHealth.h"
#include "diagnostics/server_health/ServerHealthRequest.h"
#include "diagnostics/server_health/ServerHealthResponse.h"
#include "impl/HttpRoute.h"
#include "impl/JsonResponse.h"
#include "impl/MorvekHttpRequestContext.h"

namespace http_request_processor_impl {

const HttpRoute &GetServerHealthJsonRequestHandler::route() const {
  static const HttpRoute kRoute(HttpRequestMethod::Get, QStringLiteral("^/api/v1/server-health$"));
  return kRoute;
}

client_server_protocol::Request *GetServerHealthJsonRequestHandler::createRequest(
    MorvekHttpRequestContext *context, JsonResponse &result) const {
  Q_UNUSED(context);
  Q_UNUSED(result);
  return new client_server_protocol::ServerHealthRequest(
      client_server_protocol::Request::generateRequestId());
}

void GetServerHealthJsonRequestHandler::writeResponse(
    MorvekHttpRequestContext *context, const client_server_protocol::Response &response) const {
  const auto &healthResponse =
      static_cast<const client_server_protocol::ServerHealthResponse &>(response);
  // The sampled measurements sit in this nested object, while the version fields below are read
  // from the response itself.
  const MorvekServerHealth &health = healthResponse.morvekServerHealth();
  // The JSON names drop the units that the getters carry, so clients have to know them: uptime and
  // timestamp are in milliseconds, the disk and RAM values in bytes, and the three CPU values in
  // percent. A change of unit in a getter would therefore change the API without any visible
  // change in the names. The protocol versions are given as a minimum and a maximum, which lets a
  // client compare its own version with both.
  JsonResponse(
      QJsonObject{
          {QStringLiteral("uptime"), health.serverUptimeInMillis()},
          {QStringLiteral("timestamp"), health.samplingTimestampInMillis()},
          {QStringLiteral("totalDiskSpace"), health.totalDiskSpaceInBytes()},
          {QStringLiteral("diskSpaceUsedByDatabase"), health.diskSpaceUsedByDatabaseInBytes()},
          {QStringLiteral("diskSpaceUsedByAttachments"),
           health.diskSpaceUsedByAttachmentsInBytes()},
          {QStringLiteral("totalRam"), health.totalRamInBytes()},
          {QStringLiteral("freeRam"), health.freeRamInBytes()},
          {QStringLiteral("ramUsedByCurrentProcess"), health.ramUsedByCurrentProcessInBytes()},
          {QStringLiteral("totalCpuUsage"), health.totalCpuUsageInPercents()},
          {QStringLiteral("cpuUsageByCurrentProcess"),
           health.cpuUsageByCurrentProcessInPercents()},
          {QStringLiteral("cpuUsageByMainThread"), health.cpuUsageByMainThreadInPercents()},
          {QStringLiteral("serverVersion"), healthResponse.morvekServerVersion()},
          {QStringLiteral("minProtocolVersion"), healthResponse.morvekServerMinProtocolVersion()},
          {QStringLiteral("maxProtocolVersion"), healthResponse.morvekServerMaxProtocolVersion()},
      })
      .send(context->response());
}

}  // namespace http_request_processor_impl

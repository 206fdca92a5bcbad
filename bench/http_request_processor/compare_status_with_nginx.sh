#!/usr/bin/env bash
# Keep-alive requests per second of GET /api/v1/status authenticated by the session cookie,
# side by side with nginx serving a static file of the same bytes (one worker each, loopback,
# plain HTTP). Not run by CI.
#   bench/http_request_processor/compare_status_with_nginx.sh <build dir, e.g. <tree>/build/release>
# Needs wrk, nginx and curl (Debian packages).
set -euo pipefail
build=${1:?build directory}
server_bin="$build/bench/http_request_processor/web_api_bench_server"
source "$(dirname "$0")/../support/static_nginx.sh"

api_port=18483
nginx_port=18484

"$server_bin" "$api_port" > "$work/server.out" &
pids+=($!)
for _ in $(seq 100); do
  [[ -s "$work/server.out" ]] && break
  sleep 0.1
done
cookie=$(head -1 "$work/server.out")
status_url="http://127.0.0.1:$api_port/api/v1/status"
curl -s -H "$cookie" -o "$work/status" "$status_url"
grep -q '"userId": 1' "$work/status" || { echo "status route refused the cookie" >&2; exit 1; }

start_static_nginx "$nginx_port" application/json
api_rps=$(rps -H "$cookie" "$status_url")
nginx_rps=$(rps "http://127.0.0.1:$nginx_port/status")
echo "keep-alive requests/s, $(stat -c %s "$work/status")-byte body: status route $api_rps, nginx $nginx_rps, ratio api/nginx $(awk "BEGIN {printf \"%.2f\", $api_rps / $nginx_rps}")"

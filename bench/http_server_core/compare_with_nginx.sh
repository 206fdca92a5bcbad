#!/usr/bin/env bash
# Keep-alive requests per second of the HTTP core for a tiny response, side by side with nginx
# serving a static file of the same size (one worker each, loopback only); then a 1 GiB download
# whose server memory is sampled while it streams. Not run by CI.
#   bench/http_server_core/compare_with_nginx.sh <build dir, e.g. ~/.cache/morvek-build/*/release>
# Needs wrk, nginx and curl (Debian packages).
set -euo pipefail
build=${1:?build directory}
server_bin="$build/bench/http_server_core/http_bench_server"
source "$(dirname "$0")/../support/static_nginx.sh"

core_port=18481
nginx_port=18482

printf 'Hello, world!' > "$work/tiny"
truncate -s 1G "$work/big.bin"

"$server_bin" "$core_port" "$work/big.bin" &
pids+=($!)
core_pid=$!

start_static_nginx "$nginx_port" text/plain

for _ in $(seq 50); do
  curl -s -o /dev/null "http://127.0.0.1:$core_port/tiny" && break
  sleep 0.1
done

core_rps=$(rps "http://127.0.0.1:$core_port/tiny")
nginx_rps=$(rps "http://127.0.0.1:$nginx_port/tiny")
echo "keep-alive requests/s, 13-byte body: core $core_rps, nginx $nginx_rps, ratio core/nginx $(awk "BEGIN {printf \"%.2f\", $core_rps / $nginx_rps}")"

rss_kib() { awk '/VmRSS/ {print $2}' "/proc/$core_pid/status"; }
before=$(rss_kib)
peak=$before
curl -s -o /dev/null -w '%{size_download}\n' "http://127.0.0.1:$core_port/big" > "$work/size" &
curl_pid=$!
while kill -0 "$curl_pid" 2> /dev/null; do
  now=$(rss_kib)
  (( now > peak )) && peak=$now
  sleep 0.1
done
wait "$curl_pid"
echo "1 GiB download: $(cat "$work/size") bytes; server RSS before ${before} KiB, peak ${peak} KiB"

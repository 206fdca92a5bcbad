#!/usr/bin/env bash
# Keep-alive requests per second of the HTTP core for a tiny response, side by side with nginx
# serving a static file of the same size (one worker each, loopback only); then a 1 GiB download
# whose server memory is sampled while it streams. Not run by CI.
#   bench/http_server_core/compare_with_nginx.sh <build dir, e.g. ~/.cache/morvek-build/*/release>
# Needs wrk, nginx and curl (Debian packages).
set -euo pipefail
build=${1:?build directory}
server_bin="$build/bench/http_server_core/http_bench_server"
for tool in wrk nginx curl; do
  command -v "$tool" > /dev/null || { echo "missing: $tool" >&2; exit 1; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

core_port=18481
nginx_port=18482
duration=${DURATION:-10s}
connections=${CONNECTIONS:-16}

printf 'Hello, world!' > "$work/tiny"
truncate -s 1G "$work/big.bin"

"$server_bin" "$core_port" "$work/big.bin" &
pids+=($!)
core_pid=$!

mkdir -p "$work/nginx"
cat > "$work/nginx/nginx.conf" <<CONF
worker_processes 1;
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log;
daemon off;
events { worker_connections 1024; }
http {
  access_log off;
  keepalive_requests 100000000;
  client_body_temp_path $work/nginx;
  proxy_temp_path $work/nginx;
  fastcgi_temp_path $work/nginx;
  uwsgi_temp_path $work/nginx;
  scgi_temp_path $work/nginx;
  default_type text/plain;
  server {
    listen 127.0.0.1:$nginx_port;
    root $work;
  }
}
CONF
nginx -c "$work/nginx/nginx.conf" -p "$work/nginx" &
pids+=($!)

for port in "$core_port" "$nginx_port"; do
  for _ in $(seq 50); do
    curl -s -o /dev/null "http://127.0.0.1:$port/tiny" && break
    sleep 0.1
  done
done

rps() {
  wrk -t1 -c"$connections" -d"$duration" -H 'Connection: keep-alive' "$1" | awk '/Requests\/sec/ {print $2}'
}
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

#!/usr/bin/env bash
# Runs tls_listener_bench with `openssl s_server` as its baseline in the same run, both serving
# one self-signed certificate and key made by the listener's own factory. Loopback only.
# s_server keeps its default session cache and tickets, so it is also the baseline of the
# resumed reconnects.
#   bench/tls_listener/run_tls_listener_bench.sh path/to/tls_listener_bench [benchmark flags]
set -euo pipefail

bench=${1:?usage: $0 path/to/tls_listener_bench [benchmark flags]}
shift

work=$(mktemp -d)
server_pid=
cleanup() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

"$bench" --write-pem="$work"

# -rev answers each line itself and never reads standard input, whose end would stop it.
# A port that turns out to be taken ends that server at once; another is tried.
port=
for _ in $(seq 20); do
  candidate=$((20000 + RANDOM % 40000))
  openssl s_server -accept "127.0.0.1:$candidate" -cert "$work/certificate.pem" \
    -key "$work/private_key.pem" -rev -quiet >/dev/null 2>&1 &
  server_pid=$!
  for _ in $(seq 50); do
    if ! kill -0 "$server_pid" 2>/dev/null; then
      break
    fi
    if (exec 3<>"/dev/tcp/127.0.0.1/$candidate") 2>/dev/null; then
      # Someone else may hold the port while our server is still giving up on it.
      sleep 0.2
      if kill -0 "$server_pid" 2>/dev/null; then
        port=$candidate
        break 2
      fi
      break
    fi
    sleep 0.1
  done
  kill "$server_pid" 2>/dev/null || true
  wait "$server_pid" 2>/dev/null || true
  server_pid=
done
if [ -z "$port" ]; then
  echo "openssl s_server did not start" >&2
  exit 1
fi

MORVEK_TLS_BENCH_S_SERVER_PORT=$port \
MORVEK_TLS_BENCH_S_SERVER_PID=$server_pid \
MORVEK_TLS_BENCH_CERTIFICATE="$work/certificate.pem" \
MORVEK_TLS_BENCH_PRIVATE_KEY="$work/private_key.pem" \
  "$bench" "$@"

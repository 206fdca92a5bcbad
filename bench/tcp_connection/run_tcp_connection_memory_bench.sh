#!/usr/bin/env bash
# Resident memory per idle native TLS connection, 10000 connections unless COUNT is given, and
# what the server keeps once they have gone.
# Usage: run_tcp_connection_memory_bench.sh PATH_TO/tcp_connection_memory_bench [COUNT]
set -euo pipefail
program=${1:?path of tcp_connection_memory_bench}
count=${2:-10000}
# Both processes hold one descriptor per connection, and a few more.
ulimit -n $((count + 1024))
output=$(mktemp)
"$program" server "$count" >"$output" &
server=$!
cleanup() { kill $server ${clients:-} 2>/dev/null || true; rm -f "$output"; }
trap cleanup EXIT
trap 'exit 1' INT TERM
until port=$(sed -n 's/^port //p' "$output") && [ -n "$port" ]; do sleep 0.2; done
"$program" clients "$count" "$port" &
clients=$!
until grep -q '^leave$' "$output" || ! kill -0 $server 2>/dev/null; do sleep 1; done
kill $clients 2>/dev/null || true
wait $clients 2>/dev/null || true
clients=
wait $server
cat "$output"

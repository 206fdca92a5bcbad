#!/usr/bin/env bash
# Sets up, builds the server in Release and starts it on ./storage, listening on 127.0.0.1:7777
# with a self-signed certificate. Further arguments go to the server and win over these
# defaults (a later '--listen' or '--storage-dir' replaces the one given here). MORVEK_JOBS
# limits the build's parallel jobs (default: every core).
# MORVEK_SERVER_PROGRAM names an already built server program to start instead.
set -euo pipefail
source "$(dirname "$0")/build-env.sh"

server=${MORVEK_SERVER_PROGRAM:-}
if [ -z "$server" ]; then
  "$MORVEK_SOURCE_DIR/scripts/setup.sh"
  build="$MORVEK_BUILD_ROOT/release"
  cmake -S "$MORVEK_SOURCE_DIR" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DMORVEK_SANITIZE=OFF -DMORVEK_BUILD_TESTS=OFF -DMORVEK_BUILD_BENCHMARKS=OFF
  # The server program and what it links, nothing else (the README says how to build the rest).
  cmake --build "$build" -j "$MORVEK_JOBS" --target morvek_server_app_program
  server="$build/morvek_server/morvek_server_app/morvek_server_app"
fi

# The server says where it listens once it does (and a refused start says why), so nothing
# about the address is printed here first.
exec "$server" --listen 127.0.0.1:7777 --storage-dir "$MORVEK_SOURCE_DIR/storage" "$@"

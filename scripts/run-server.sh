#!/usr/bin/env bash
# Sets up, builds the server in Release and starts it on ./storage, listening on 127.0.0.1:7777
# with a self-signed certificate. Further arguments go to the server and win over these
# defaults (a later '--listen' or '--storage-dir' replaces the one given here).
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

# The values in force: the last of each option wins, as in the server.
listen=127.0.0.1:7777
storage="$MORVEK_SOURCE_DIR/storage"
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
  case "${args[i]}" in
    --listen|-listen) listen=${args[i + 1]:-} ;;
    --listen=*|-listen=*) listen=${args[i]#*=} ;;
    --storage-dir|-storage-dir) storage=${args[i + 1]:-} ;;
    --storage-dir=*|-storage-dir=*) storage=${args[i]#*=} ;;
  esac
done
echo "run-server: Morvek server on $listen (TLS; a self-signed certificate unless --ssl-certificate is given),"
echo "run-server: storage in $storage; native clients connect to $listen, stop with Ctrl+C."
exec "$server" --listen 127.0.0.1:7777 --storage-dir "$MORVEK_SOURCE_DIR/storage" "$@"

#!/usr/bin/env bash
# Sets up, builds the server in Release and starts it on ./storage with default settings.
# Further arguments go to the server.
set -euo pipefail
source "$(dirname "$0")/build-env.sh"
"$MORVEK_SOURCE_DIR/scripts/setup.sh"

build="$MORVEK_BUILD_ROOT/release"
cmake -S "$MORVEK_SOURCE_DIR" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release -DMORVEK_SANITIZE=OFF -DMORVEK_BUILD_TESTS=OFF -DMORVEK_BUILD_BENCHMARKS=ON
cmake --build "$build" -j "$MORVEK_JOBS"

server="$build/morvek_server/morvek_server_app/morvek_server_app"
if [ ! -x "$server" ]; then
  echo "run-server: the server program morvek_server_app is not built yet; the libraries and benchmarks are in $build"
  exit 0
fi
mkdir -p "$MORVEK_SOURCE_DIR/storage"
exec "$server" --storage-dir "$MORVEK_SOURCE_DIR/storage" "$@"

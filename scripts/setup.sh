#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; a warm machine only pays for dpkg look-ups.
# With --fuzz (or MORVEK_FUZZ=1) also the clang and sanitizer runtime that the fuzzers of fuzz/ need.
set -euo pipefail

fuzz=${MORVEK_FUZZ:-0}
for arg in "$@"; do
  case "$arg" in
    --fuzz) fuzz=1 ;;
    *) echo "setup: unknown argument $arg" >&2; exit 2 ;;
  esac
done

packages=(
  cmake ninja-build ccache g++ pkg-config
  qt6-base-dev qt6-websockets-dev qt6-svg-dev qt6-5compat-dev libqt6sql6-sqlite
  libssl-dev libsqlite3-dev libzip-dev libmd4c-dev libmd4c-html0-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # Qt's private network headers: the sockets the listener accepts share one TLS context.
  qt6-base-private-dev
  openssl curl sqlite3 libglib2.0-bin
  # The push tests' local HTTPS stubs (the HTTP/2 one of APNs on python3-h2), their check of the
  # tokens the server signs and their decryption of what pushes carry encrypted.
  python3 python3-cryptography python3-jwt python3-h2
  # The local SMTP server of the e-mail tests (run with /usr/bin/python3).
  python3-aiosmtpd
  # systemd-analyze, which checks the service unit the server writes.
  systemd
  # The WebSocket channel's tests and the headless browser that runs the web client.
  python3-websockets chromium
  # The directory tests start their own slapd and fill it with the OpenLDAP tools.
  slapd ldap-utils
  # The control program's emoji font.
  fonts-noto-color-emoji
  # A private X display for the tests that take screenshots of real windows; the control
  # program's tests find and click its windows with xdotool, under trayer as the tray host.
  xvfb xdotool trayer
)
if [ "$fuzz" = 1 ]; then
  # Debian 12's default clang 14 cannot compile libstdc++ 12's <source_location>; llvm-16 brings
  # the symbolizer that names the functions in a finding's stack.
  packages+=(clang-16 libclang-rt-16-dev llvm-16)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

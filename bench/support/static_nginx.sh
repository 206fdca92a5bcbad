# Sourced by the wrk comparisons with nginx. Needs wrk, nginx and curl (Debian packages).
# Makes $work (removed at exit with every process listed in pids) and gives:
#   start_static_nginx <port> <default type>   nginx serving $work, one worker, keep-alive
#                                               without limit, waited for until it answers
#   rps <wrk arguments and URL>                 keep-alive requests per second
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

duration=${DURATION:-10s}
connections=${CONNECTIONS:-16}

start_static_nginx() {
  local port=$1 type=$2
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
  default_type $type;
  server {
    listen 127.0.0.1:$port;
    root $work;
  }
}
CONF
  nginx -c "$work/nginx/nginx.conf" -p "$work/nginx" &
  pids+=($!)
  for _ in $(seq 50); do
    curl -s -o /dev/null "http://127.0.0.1:$port/" && return
    sleep 0.1
  done
}

rps() {
  wrk -t1 -c"$connections" -d"$duration" -H 'Connection: keep-alive' "$@" | awk '/Requests\/sec/ {print $2}'
}

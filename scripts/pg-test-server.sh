#!/bin/sh
# Starts or stops a throw-away PostgreSQL server for the tests, listening
# only on a socket in the given directory (no port is taken, nothing else
# can reach it). initdb refuses to run as root, so as root the server runs
# as the unprivileged user "nobody".
#   pg-test-server.sh start DIR    prints nothing; the server's socket is in DIR
#   pg-test-server.sh start DIR durable
#                                  the same with every write on disk at its
#                                  commit, as a shop's server runs (and as
#                                  the file engine commits): for the benchmark
#   pg-test-server.sh stop DIR     stops it and removes DIR
set -e
cmd="$1"
dir="$2"
# The tests need no durability: a test server that loses power is gone anyway.
settings="-c fsync=off -c synchronous_commit=off -c full_page_writes=off"
[ "$3" = "durable" ] && settings="-c fsync=on -c synchronous_commit=on -c full_page_writes=on"
[ -n "$cmd" ] && [ -n "$dir" ] || { echo "usage: $0 start|stop DIR" >&2; exit 2; }
bin=""
for d in /usr/lib/postgresql/*/bin; do [ -x "$d/initdb" ] && bin="$d"; done
[ -n "$bin" ] || { echo "$0: PostgreSQL server binaries not found (scripts/install-deps.sh installs them)" >&2; exit 1; }
as_server() {
  if [ "$(id -u)" = "0" ]; then runuser -u nobody -- "$@"; else "$@"; fi
}
case "$cmd" in
start)
  mkdir -p "$dir"
  [ "$(id -u)" = "0" ] && chown nobody "$dir"
  as_server "$bin/initdb" -D "$dir/data" -U mry -A trust -E UTF8 --locale=C >"$dir/initdb.log" 2>&1 ||
    { cat "$dir/initdb.log" >&2; exit 1; }
  as_server "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
    -o "-c listen_addresses='' -k $dir $settings -c max_connections=200" \
    start >/dev/null || { cat "$dir/server.log" >&2; exit 1; }
  ;;
stop)
  if [ -f "$dir/data/postmaster.pid" ]; then
    as_server "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$dir"
  ;;
*) echo "usage: $0 start|stop DIR" >&2; exit 2 ;;
esac

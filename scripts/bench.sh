#!/bin/sh
# Builds the program and its benchmark, creates the small and the large shop
# once (build/bench/), and runs the benchmark on each. Not part of the tests.
# Usage: scripts/bench.sh [small|large] [benchmark options]
#        scripts/bench.sh server [small|large] [options of mry_server_bench]
# "server" starts a throw-away PostgreSQL server beside the shop's file (its
# writes on disk at each commit, as the file's are), copies the shop into
# it and measures the program there beside the same program on the file
# and beside raw libpq statements; the server is stopped afterwards.
set -e
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
server=""
if [ "$1" = "server" ]; then
  server=1
  shift
fi
sizes="small large"
[ -n "$server" ] && sizes="large"
case "$1" in
  small|large) sizes="$1"; shift ;;
esac
mkdir -p build/bench
for size in $sizes; do
  shop="build/bench/$size.cld"
  [ -f "$shop" ] || ./build/genshop --size "$size" "$shop"
  # The commits of a run are written to a copy; the generated shop stays as made.
  cp "$shop" "build/bench/run.cld"
  echo "== $size shop: $(du -h "$shop" | cut -f1), $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
  if [ -z "$server" ]; then
    ./build/mry_bench --shop=build/bench/run.cld "$@"
  else
    dir="$(pwd)/build/bench/server"
    ./scripts/pg-test-server.sh stop "$dir"
    trap './scripts/pg-test-server.sh stop "$dir"; rm -f build/bench/run.cld' EXIT INT TERM
    ./scripts/pg-test-server.sh start "$dir" durable
    bin=""
    for d in /usr/lib/postgresql/*/bin; do [ -x "$d/createdb" ] && bin="$d"; done
    "$bin/createdb" -h "$dir" -U mry -E UTF8 -l C -T template0 mry
    export MRY_DB_ENGINE=postgresql MRY_PG_HOST="$dir" MRY_PG_USER=mry MRY_PG_DATABASE=mry
    ./build/genshop --server build/bench/run.cld
    ./build/mry_server_bench --shop=build/bench/run.cld "$@"
  fi
  rm -f build/bench/run.cld
done

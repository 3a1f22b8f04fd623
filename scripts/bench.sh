#!/bin/sh
# Builds the program and its benchmark, creates the small and the large shop
# once (build/bench/), and runs the benchmark on each. Not part of the tests.
# Usage: scripts/bench.sh [small|large] [benchmark options]
set -e
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
sizes="small large"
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
  ./build/mry_bench --shop=build/bench/run.cld "$@"
  rm -f build/bench/run.cld
done

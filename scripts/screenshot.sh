#!/usr/bin/env bash
# Starts the built game on a virtual display and saves what a person would see.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/screenshot.png}
shift || true
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  out=$0
  build/kez "$@" & pid=$!
  sleep 4
  import -window root "$out"
  kill $pid' "$out" "$@"
echo "saved $out"

#!/usr/bin/env bash
# A load run of the game server on this machine's loopback: kez-server, and kez-selfplay playing
# T tables of four network bots against it (2,000 WebSockets for 500 tables). Prints the bots'
# summary line and the server's memory: at rest, at its peak during the run, and per table.
# Bounded: the bots stop after their time limit and the server is stopped at the end.
# SPEED is the tables' speed: 0 plays without pauses (a test of throughput, every table at once
# as fast as the server answers), 4 the fastest speed of the Speed menu (tables paced as a
# person sees them; the latency a person would notice).
# THINK is each bot's wait before an action in ms, as a person looks before clicking (0: at once).
# With a think time the tables open over RAMP seconds (default 20), as players arrive.
#   scripts/load-run.sh [BUILD_DIR] [TABLES] [GAMES] [SPEED] [THINK] [RAMP]
set -euo pipefail
build=${1:-build}
tables=${2:-500}
games=${3:-1}
speed=${4:-4}
think=${5:-0}
ramp=${6:-20}
[ "$think" -gt 0 ] || ramp=0
# Four sockets a table on each side: more than the default limit of open files.
ulimit -n "$(( 8 * tables + 1024 > 4096 ? 8 * tables + 1024 : 4096 ))" 2>/dev/null || true
work=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; rm -rf "$work"' EXIT

"$build/tools/kez-server" --port 0 --bind 127.0.0.1 --max-tables $((tables + 10)) \
  --max-per-address $((4 * tables + 100)) --messages-per-second 100000 --history "$work/history.sqlite" > "$work/server.log" 2>&1 &
server=$!
for _ in $(seq 100); do
  grep -q 'listening on' "$work/server.log" && break
  sleep 0.1
done
port=$(sed -n 's/.*listening on ws:\/\/127\.0\.0\.1:\([0-9]*\).*/\1/p' "$work/server.log" | head -1)
[ -n "$port" ] || { cat "$work/server.log"; exit 1; }
rss() { awk '/VmRSS/ {print $2}' "/proc/$server/status"; }
rest=$(rss)
peak=$rest
"$build/tools/kez-selfplay" --server "ws://127.0.0.1:$port" --tables "$tables" --games "$games" --speed "$speed" --think-ms "$think" --ramp-up "$ramp" --time-limit 900 \
  > "$work/bots.out" 2> "$work/bots.err" &
bots=$!
while kill -0 "$bots" 2>/dev/null; do
  now=$(rss)
  [ "$now" -gt "$peak" ] && peak=$now
  sleep 0.2
done
wait "$bots" || true
cat "$work/bots.out"
head -5 "$work/bots.err"
echo "server memory: ${rest} KiB at rest, ${peak} KiB at the peak, $(( (peak - rest) / tables )) KiB a table"
ticks=$(getconf CLK_TCK)
echo "server processor time: $(awk -v t="$ticks" '{printf "%.1f", ($14 + $15) / t}' "/proc/$server/stat") s"
kill -INT "$server"
wait "$server" || true
echo "server log: $(grep -c ' ended' "$work/server.log") games ended, last line: $(tail -1 "$work/server.log")"

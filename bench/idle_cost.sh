#!/usr/bin/env bash
# The logger's cost while it waits on an idle logging screen: wake-ups per
# second (context switches of the process) and share of one core, measured
# over a quiet spell of the real qmt in a tmux terminal.
#
#   bench/idle_cost.sh [build/qmt] [seconds]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
qmt=$(realpath "${1:-$here/build/qmt}")
seconds=${2:-10}
command -v tmux >/dev/null || { echo "tmux is not installed" >&2; exit 1; }

work=$(mktemp -d)
sock="qmt-idle-$$"
cleanup() { tmux -L "$sock" kill-server 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
for f in ZQA.MLT DXCC.CTY ZQA.CTY; do cp "$here/data/$f" "$work/"; done

tmux -L "$sock" new-session -d -x 82 -y 28 -c "$work" "$qmt"
screen() { tmux -L "$sock" capture-pane -p; }
waitfor() {
  for _ in $(seq 200); do screen | grep -q "$1" && return 0; sleep 0.05; done
  echo "never saw: $1" >&2; exit 1
}
line() { [ -n "$1" ] && tmux -L "$sock" send-keys -l "$1"; tmux -L "$sock" send-keys Enter; sleep 0.1; }

waitfor "Contest Name"; line zqa24
waitfor "Contest Type"; line 1
waitfor "Callsign"
for v in on4abc "Ann Operator" "1 High Street" Lowtown "" "" "" c an; do line "$v"; done
waitfor "Continue?"; line ""
waitfor "Srl Pr Pts"
sleep 1

pid=$(tmux -L "$sock" display -p '#{pane_pid}')
switches() { awk '/ctxt_switches/ { n += $2 } END { print n }' "/proc/$pid/status"; }
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
s0=$(switches); t0=$(ticks); start=$(date +%s.%N)
sleep "$seconds"
s1=$(switches); t1=$(ticks); end=$(date +%s.%N)
awk -v s="$((s1 - s0))" -v t="$((t1 - t0))" -v hz="$hz" -v a="$start" -v b="$end" 'BEGIN {
  d = b - a
  printf "idle logging screen over %.1f s: %.1f wake-ups/s, %.2f %% of a core\n", d, s / d, 100 * t / hz / d
}'

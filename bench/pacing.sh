#!/usr/bin/env bash
# The game's CPU share when left running: headless without --frames, and in a window (offscreen video
# driver) on the main menu, which stands still. Each run is sampled for 10 s after 3 s of start-up, from
# the kernel's own accounting of the process. Usage: bench/pacing.sh [path/to/morvent]
set -euo pipefail
bin=${1:-build/release/apps/morvent/morvent}
tick=$(getconf CLK_TCK)

share() {
    local label=$1
    shift
    local dir
    dir=$(mktemp -d)
    "$@" --data-dir "$dir" >/dev/null 2>&1 &
    local pid=$!
    sleep 3
    local a b
    a=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    sleep 10
    b=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    rm -rf "$dir"
    awk -v l="$label" -v a="$a" -v b="$b" -v t="$tick" 'BEGIN { printf "%-32s %5.1f%% of a core\n", l, 100 * (b - a) / t / 10 }'
}

share "headless, no --frames" "$bin" --headless
share "window, static main menu" env SDL_VIDEODRIVER=offscreen "$bin"

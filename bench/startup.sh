#!/usr/bin/env bash
# Start-up time of the main window over a few runs (Release build, virtual display).
# Installs what is missing first.
# Prints each run and the medians of the in-process time (main() to the shown, idle
# window) and of the whole process (exec to exit).
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-7}"

bash scripts/deps.sh
bash scripts/bench-build.sh startup_bench >/dev/null

inner=()
outer=()
run_all() {
  for ((i = 0; i < runs; i++)); do
    local t0 t1 ms
    t0=$(date +%s%N)
    ms=$(NO_AT_BRIDGE=1 build/bench/bench/startup_bench res/beside 2>/dev/null)
    t1=$(date +%s%N)
    echo "$ms $(((t1 - t0) / 1000000))"
  done
}
export -f run_all 2>/dev/null || true

if [ -z "${DISPLAY:-}" ]; then
  results=$(xvfb-run -a -s "-screen 0 1600x1000x24" bash -c "$(declare -f run_all); runs=$runs; run_all")
else
  results=$(run_all)
fi

echo "run  in-process-ms  process-ms"
n=0
while read -r a b; do
  n=$((n + 1))
  echo "$n    $a    $b"
  inner+=("$a")
  outer+=("$b")
done <<<"$results"

median() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
echo "median in-process: $(median "${inner[@]}") ms"
echo "median process:    $(median "${outer[@]}") ms"

#!/usr/bin/env bash
# Builds the libFuzzer targets of the text conversions in build-fuzz (clang++, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs each for a bounded time on a copy of its seed corpus,
# so the repository stays as it is. Fails on any finding (crash, broken property, leak,
# hang beyond two seconds, memory beyond the limit) and keeps the finding's input in
# build-fuzz/findings/. The targets run at the same time, each in one process. Prints each
# target's executions.
#   bash scripts/fuzz.sh [seconds per target, 30 unless given]
#   bash scripts/fuzz.sh --build   (only builds them)
set -euo pipefail
cd "$(dirname "$0")/.."
build_only=false
if [ "${1:-}" = --build ]; then
  build_only=true
  shift
fi
seconds=${1:-30}
targets=(str_to_int str_to_float)

bash scripts/install-deps.sh
source scripts/ccache-env.sh
cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-fuzz --parallel 2
[ "$build_only" = false ] || exit 0

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p build-fuzz/findings

# Runs one target on its corpus; its log and findings stay in its folder of $work.
run_target() {  # <target>
  local target=$1
  mkdir -p "$work/$target/artifacts"
  cp -r "fuzz/corpus/$target" "$work/$target/corpus"
  # -max_len covers the seeds at the message's length limit (4064 two-byte characters).
  build-fuzz/fuzz_"$target" \
    -max_total_time="$seconds" -timeout=2 -rss_limit_mb=1536 -max_len=10000 \
    -dict=fuzz/convert.dict -print_final_stats=1 \
    -artifact_prefix="$work/$target/artifacts/" \
    "$work/$target/corpus" >"$work/$target/log" 2>&1
}

# The targets run side by side, one process each.
declare -A pid
for target in "${targets[@]}"; do
  echo "== fuzz_$target for ${seconds} s"
  run_target "$target" &
  pid[$target]=$!
done

failed=0
summary=()
for target in "${targets[@]}"; do
  status=0
  wait "${pid[$target]}" || status=$?
  log="$work/$target/log"
  runs=$(grep -E '^Done [0-9]+ runs' "$log" || true)
  speed=$(grep -E '^stat::average_exec_per_sec' "$log" | awk '{print $2}' || true)
  if [ "$status" -ne 0 ] || [ -z "$runs" ]; then
    failed=1
    echo "fuzz_$target: FINDING (exit status $status)" >&2
    tail -n 40 "$log" >&2
    cp "$work/$target/artifacts/"* build-fuzz/findings/ 2>/dev/null || true
    summary+=("fuzz_$target: FINDING, input kept in build-fuzz/findings/")
  else
    summary+=("fuzz_$target: $runs, ${speed:-?} executions per second, no findings")
  fi
done

echo "== fuzz summary"
printf '%s\n' "${summary[@]}"
exit "$failed"

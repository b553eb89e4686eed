#!/usr/bin/env bash
# Runs the fuzz harness for a bounded time from the seed corpus.
#
#   fuzz/run.sh BINARY SECONDS [JOBS]
#
# New inputs go to fuzz/corpus-work/ (not committed), findings to
# fuzz/findings/ (crash-*, timeout-*); the run stops at the first finding and
# exits non-zero. JOBS > 1 runs that many fuzzing processes (libFuzzer's fork
# mode). A finding is replayed with: BINARY fuzz/findings/crash-...
set -euo pipefail
bin=$1 seconds=$2 jobs=${3:-1}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$here/corpus-work" "$here/findings"
args=(-max_total_time="$seconds" -timeout=10 -max_len=64 -rss_limit_mb=2048 -print_final_stats=1
      -artifact_prefix="$here/findings/")
if [ "$jobs" -gt 1 ]; then
  args+=(-fork="$jobs")
fi
exec "$bin" "${args[@]}" "$here/corpus-work" "$here/corpus"

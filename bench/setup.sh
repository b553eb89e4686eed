#!/usr/bin/env bash
# Installs what the benchmarks need beyond the build's own tools
# (tools/setup.sh): Google Benchmark (Debian's libbenchmark-dev) and GSL
# (libgsl-dev), the second black-box peer of velth-bench. Only the benchmarks
# use GSL; the library and its tests build without it. bench/run.sh calls
# this; --no-gsl leaves GSL out.
set -euo pipefail
gsl=1
[ "${1:-}" = "--no-gsl" ] && gsl=0
missing=()
[ -e /usr/include/benchmark/benchmark.h ] || missing+=(libbenchmark-dev)
[ "$gsl" = 1 ] && { [ -e /usr/include/gsl/gsl_sf.h ] || missing+=(libgsl-dev); }
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi

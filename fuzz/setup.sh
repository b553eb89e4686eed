#!/usr/bin/env bash
# Installs what the fuzz harness needs, where a fresh Debian machine lacks it:
# clang and compiler-rt (libFuzzer and clang's sanitizer runtimes are in
# libclang-rt-14-dev), and CMake. On a machine that has them it does nothing.
set -euo pipefail
missing=()
command -v cmake >/dev/null || missing+=(cmake)
command -v clang++ >/dev/null || missing+=(clang)
# libFuzzer's runtime, looked up through clang itself when clang is there.
if command -v clang++ >/dev/null; then
  rt=$(clang++ -print-resource-dir)/lib/linux/libclang_rt.fuzzer-x86_64.a
  [ -e "$rt" ] || missing+=("libclang-rt-$(clang++ -dumpversion | cut -d. -f1)-dev")
else
  missing+=(libclang-rt-14-dev)
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi

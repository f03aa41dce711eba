#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when they are missing: with
# apt-get as root, otherwise through sudo (said before it asks). With everything present
# it installs nothing and needs no root. When neither works it names the missing packages.
set -euo pipefail
# The files are looked for under SHELVIO_SETUP_ROOT when it is set (the tests' stand-in
# for the machine's /).
root=${SHELVIO_SETUP_ROOT:-}
have_file() { compgen -G "$root$1" >/dev/null; }
need=()
command -v cmake >/dev/null || need+=(cmake)
command -v ninja >/dev/null || need+=(ninja-build)
command -v g++ >/dev/null || need+=(g++)
command -v tmux >/dev/null || need+=(tmux)
command -v clang-format >/dev/null || need+=(clang-format)
command -v iconv >/dev/null || need+=(libc-bin)
command -v clang++ >/dev/null || need+=(clang)
have_file '/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a' ||
  need+=(libclang-rt-14-dev)
have_file /usr/include/gtest/gtest.h || need+=(libgtest-dev)
have_file /usr/include/benchmark/benchmark.h || need+=(libbenchmark-dev)
have_file /usr/include/crypt.h || need+=(libcrypt-dev)
[ ${#need[@]} -eq 0 ] && exit 0

missing="setup.sh: missing packages: ${need[*]}"
by_hand="install them as root with: apt-get install ${need[*]}"
if ! command -v apt-get >/dev/null; then
  printf '%s\n%s\n' "$missing" "setup.sh: there is no apt-get here: install them (Debian names) by hand" >&2
  exit 1
fi
as=(env DEBIAN_FRONTEND=noninteractive)
if [ "$(id -u)" -eq 0 ]; then
  echo "$missing; installing them"
elif command -v sudo >/dev/null; then
  echo "$missing; installing them with sudo, which may ask for your password"
  as=(sudo "${as[@]}")
else
  printf '%s\n%s\n' "$missing" "setup.sh: not root and no sudo: $by_hand" >&2
  exit 1
fi
if ! "${as[@]}" apt-get update -q || ! "${as[@]}" apt-get install -y -q "${need[@]}"; then
  printf '%s\n%s\n' "setup.sh: could not install the missing packages: ${need[*]}" "setup.sh: $by_hand" >&2
  exit 1
fi

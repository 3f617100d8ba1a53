#!/usr/bin/env bash
# Compiles every translation unit of the plug-in, libhost and texhost with the
# MinGW-w64 x86-64 compiler against the platform's own <windows.h>, so that
# code which builds only against libwin32 is caught. Files that serve Linux
# alone are left out by name.
set -euo pipefail
cd "$(dirname "$0")/.."

compiler=${CXX_MINGW:-x86_64-w64-mingw32-g++-posix}
linux_only=(
  app/console_posix.cpp
  app/files/file_system_posix.cpp
  app/render/png_encoder_libpng.cpp
)

is_linux_only() {
  local file=$1 excluded
  for excluded in "${linux_only[@]}"; do [[ $file == "$excluded" ]] && return 0; done
  return 1
}

failed=0 checked=0
while IFS= read -r file; do
  is_linux_only "$file" && continue
  checked=$((checked + 1))
  defines=()
  [[ $file == host/* ]] && defines=(-Dhost_EXPORTS)  # as the build does for libhost's own sources
  if ! "$compiler" -std=c++20 -fsyntax-only -Wall -Wextra -Wpedantic "${defines[@]}" \
      -Ihost/include -Iplugin -I. -Iapp "$file"; then
    echo "not a Windows source: $file" >&2
    failed=$((failed + 1))
  fi
done < <(git ls-files 'plugin/*.cpp' 'texture/*.cpp' 'editor/*.cpp' 'host/*.cpp' 'app/*.cpp')

echo "$checked translation units checked with $compiler, $failed failed"
((failed == 0))

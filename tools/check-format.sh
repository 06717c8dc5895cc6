#!/usr/bin/env bash
# Fails when a C++ file of the repository differs from what clang-format makes of it under .clang-format.
# With no arguments it checks every tracked source and header; otherwise only the files given.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$#" -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files '*.cpp' '*.hpp' '*.h')
fi
clang-format --dry-run --Werror "${files[@]}"
echo "check-format: ${#files[@]} files match .clang-format"

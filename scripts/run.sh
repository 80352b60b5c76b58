#!/usr/bin/env bash
# Builds the designer and starts it. Arguments go to zarn (for example a project file); file
# arguments are taken relative to the folder the script was started from.
set -euo pipefail
args=()
for arg in "$@"; do
  case "$arg" in
    /* | -*) args+=("$arg") ;;
    *) args+=("$PWD/$arg") ;;
  esac
done
cd "$(dirname "$0")/.."
scripts/install-deps.sh
ZARN_BUILD_TYPE=RelWithDebInfo scripts/build.sh build -DZARN_BUILD_TESTS=OFF
exec build/ui/zarn "${args[@]+"${args[@]}"}"

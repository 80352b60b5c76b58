#!/usr/bin/env bash
# Builds the designer and starts it. Arguments go to zarn (for example a project file).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
ZARN_BUILD_TYPE=RelWithDebInfo scripts/build.sh build -DZARN_BUILD_TESTS=OFF
exec build/app/zarn "$@"

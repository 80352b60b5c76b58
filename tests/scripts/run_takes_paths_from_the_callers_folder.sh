#!/bin/sh
# scripts/run.sh, started from another folder, hands the designer its file arguments relative
# to that folder, not to the checkout it changes into. The checkout is a copy whose set-up and
# build do nothing and whose designer prints its arguments.
set -eu
run="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/checkout/scripts" "$tmp/checkout/build/ui" "$tmp/work/sub"
cp "$run" "$tmp/checkout/scripts/run.sh"
printf '#!/bin/sh\nexit 0\n' > "$tmp/checkout/scripts/install-deps.sh"
printf '#!/bin/sh\nexit 0\n' > "$tmp/checkout/scripts/build.sh"
printf '#!/bin/sh\nfor a in "$@"; do printf "%%s\\n" "$a"; done\n' > "$tmp/checkout/build/ui/zarn"
chmod +x "$tmp/checkout/scripts/"*.sh "$tmp/checkout/build/ui/zarn"
# A page of the same name in the checkout must not be the one opened.
touch "$tmp/checkout/page.pgs" "$tmp/work/page.pgs"

cd "$tmp/work"
got=$(bash "$tmp/checkout/scripts/run.sh" page.pgs sub/../page.pgs "$tmp/abs.vproj" "name with space.pgs")
expected="$tmp/work/page.pgs
$tmp/work/sub/../page.pgs
$tmp/abs.vproj
$tmp/work/name with space.pgs"
if [ "$got" != "$expected" ]; then
  printf 'expected:\n%s\ngot:\n%s\n' "$expected" "$got" >&2
  exit 1
fi

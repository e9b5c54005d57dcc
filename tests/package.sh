#!/usr/bin/env bash
# The Debian package as a user gets it: made by CPack from a build folder
# (default build/ci), checked by lintian (any error or warning fails), installed
# with dpkg; then the installed programs run, their manual pages and the
# pictures the installed README shows are there, and the package is removed
# again. Needs root.
#   tests/package.sh [BUILD-DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/ci}
fail() {
  echo "test-package: $*" >&2
  exit 1
}
rm -f "$build"/velbrik_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
package=$(ls "$build"/velbrik_*.deb)

# lintian refuses to run as root without this, and says so on every run.
lintian --allow-root --fail-on error,warning "$package" ||
  fail "lintian finds errors or warnings in $(basename "$package") (above)"

work=$(mktemp -d)
trap 'dpkg -r velbrik >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
dpkg -i "$package" >/dev/null
(cd "$work" && /usr/bin/velbrik-run --demo --every 500 --png pictures)
count=$(ls "$work/pictures" | wc -l)
[ "$count" -gt 0 ] || fail "the installed runner wrote no pictures"
/usr/bin/velbrik-play --version >/dev/null

for program in velbrik-run velbrik-play; do
  page=/usr/share/man/man1/$program.1.gz
  [ -f "$page" ] || fail "no manual page $page"
  zcat "$page" | grep -q 'show the version and exit' || fail "$page does not read like $program's --help"
done

# Every picture or file the installed README links to is installed beside it.
doc=/usr/share/doc/velbrik
links=$(grep -o '](\([^)#:]*\))' "$doc/README.md" | sed 's/^](\(.*\))$/\1/' | sort -u)
[ -n "$links" ] || fail "found no links in $doc/README.md"
for link in $links; do
  [ -e "$doc/$link" ] || fail "$doc/README.md links to $link, which is not installed"
done
echo "test-package: $(basename "$package") passes lintian and installs; its runner wrote $count pictures," \
  "its manual pages and the README's $(echo "$links" | wc -l) links are there" >&2

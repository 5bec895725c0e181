#!/usr/bin/env bash
# Refreshes the translation catalogues under resources/translations/ from the sources with lupdate
# (Debian's qt6-l10n-tools). TrString and Tr take a context and a source text, so lupdate reads
# them as translate calls. The build only compiles the catalogues; run this after changing
# user-visible texts and commit the result.
set -euo pipefail
cd "$(dirname "$0")/.."

LUPDATE="${LUPDATE:-/usr/lib/qt6/bin/lupdate}"
if [ ! -x "$LUPDATE" ]; then
  LUPDATE="$(command -v lupdate || true)"
fi
if [ -z "$LUPDATE" ]; then
  echo "lupdate not found: install qt6-l10n-tools" >&2
  exit 1
fi

# Catalogue name and the language lupdate records in it. The english catalogue stays without
# translations: the source texts are English, and it only has to exist and load.
languages=(english:en chinese_simplified:zh_CN chinese_traditional:zh_TW french:fr japanese:ja korean:ko
           spanish_latam:es_419)

for entry in "${languages[@]}"; do
  name="${entry%%:*}"
  code="${entry##*:}"
  "$LUPDATE" -silent -locations none -no-obsolete -extensions cpp,h \
    -tr-function-alias translate+=TrString,translate+=Tr \
    -source-language en -target-language "$code" \
    framework app -ts "resources/translations/${name}.ts"
done

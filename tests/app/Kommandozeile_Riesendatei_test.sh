#!/usr/bin/env bash
# nc-zam-cli on a file far larger than the memory (a sparse file of 1 TB, or the largest the file
# system takes): umwandeln and importieren end with the error in German and exit code 1, no abort.
#   Kommandozeile_Riesendatei_test.sh NC-ZAM-CLI ASAN(0|1)
set -u
cli=$1
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT

groesse=
for g in 1T 256G 64G 16G; do
  if truncate -s "$g" "$ordner/gross.ZMW" 2>/dev/null; then
    groesse=$g
    break
  fi
done
[ -n "$groesse" ] || { echo "keine große Datei anlegbar"; exit 1; }
[ "$groesse" = 1T ] || echo "Hinweis: das Dateisystem nimmt höchstens $groesse, die Datei ist so groß"
ln -s gross.ZMW "$ordner/gross.dxf"

# The memory runs out wherever the machine is: the address space is limited (the sanitizer build
# reserves its shadow memory and refuses sizes past 1 TB by itself, returning no memory then).
if [ "${2:-0}" = 1 ]; then
  export ASAN_OPTIONS=allocator_may_return_null=1:detect_leaks=1
else
  ulimit -v 4000000
fi

fehler=0
for aufruf in "umwandeln gross.ZMW -o aus.ZMG" "importieren gross.dxf -o aus.ZMG"; do
  # shellcheck disable=SC2086  # the words of the call
  (cd "$ordner" && "$cli" --einstellungen "$ordner" $aufruf) >"$ordner/ausgabe" 2>"$ordner/meldungen"
  rc=$?
  if [ "$rc" -ne 1 ] || ! grep -q '^Fehler: ' "$ordner/meldungen" || grep -qi 'terminate\|abort\|what()' "$ordner/meldungen"; then
    echo "$aufruf: Rückgabewert $rc (erwartet 1), Meldungen:"
    cat "$ordner/meldungen"
    fehler=1
  else
    echo "$aufruf ($groesse): $(grep '^Fehler: ' "$ordner/meldungen" | tail -1) $(grep -A1 '^Fehler: Fehler #' "$ordner/meldungen" | tail -1)"
  fi
  [ ! -e "$ordner/aus.ZMG" ] || { echo "$aufruf: aus.ZMG geschrieben"; fehler=1; }
done
exit "$fehler"

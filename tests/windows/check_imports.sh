#!/usr/bin/env bash
# Checks that the zip runs on a Windows that has only its own DLLs: every DLL that
# every .exe and .dll of the zip imports is either in the zip beside the programs or
# one of Windows' own (packaging/windows/system_dlls.txt, and the API sets api-ms-…
# and ext-ms-…). Names are compared without case, as on Windows.
#   check_imports.sh ZIP
set -euo pipefail
zip=$(realpath "$1")
list=$(dirname "$0")/../../packaging/windows/system_dlls.txt
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
(cd "$unpacked" && cmake -E tar xf "$zip")
folder=$(find "$unpacked" -mindepth 1 -maxdepth 1 -type d)
[ -n "$folder" ] && [ -f "$folder/leontief-balance.exe" ] || {
    echo "imports: $zip holds no folder with leontief-balance.exe" >&2
    exit 1
}
shipped=$(find "$folder" -maxdepth 1 -iname '*.dll' -printf '%f\n' | tr '[:upper:]' '[:lower:]')
system=$(grep -v '^#' "$list")
missing=0 binaries=0
while IFS= read -r -d '' binary; do
    binaries=$((binaries + 1))
    for import in $(x86_64-w64-mingw32-objdump -p "$binary" | sed -n 's/^\tDLL Name: //p'); do
        key=${import,,}
        case $key in api-ms-* | ext-ms-*) continue ;; esac
        grep -qxF "$key" <<<"$shipped" && continue
        grep -qxF "$key" <<<"$system" && continue
        echo "imports: ${binary#"$folder"/} imports $import, which is neither in the zip nor Windows' own" >&2
        missing=$((missing + 1))
    done
done < <(find "$folder" -type f \( -iname '*.exe' -o -iname '*.dll' \) -print0)
[ "$missing" -eq 0 ] || exit 1
echo "imports: every import of the zip's $binaries programs and DLLs is shipped or Windows' own"

#!/usr/bin/env bash
# Installs SETUP.exe silently (/S) into a new Wine folder and checks what it leaves:
# the programs and the manual, the Start-menu entries of both, the entry among the
# installed programs, the .tsv task files opened by the program, leontief-report.exe
# running from there; then uninstalls it silently and checks that all of it is gone
# again, the program's settings of the user too.
#   check_installer.sh SETUP.exe
set -euo pipefail
setup=$(realpath "$1")
WINEPREFIX=$(mktemp -d)
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
wine=/usr/lib/wine/wine64
fail() { echo "installer: $*" >&2; exit 1; }
# A key of the registry with its values as regedit writes them, or a failure where it
# is missing (reg's own output would take the console's code page).
registry() {
    "$wine" reg export "$1" 'C:\key.reg' /y >/dev/null 2>&1 || return 1
    iconv -f UTF-16 -t UTF-8 "$WINEPREFIX/drive_c/key.reg" | tr -d '\r'
}

"$wine" wineboot --init >/dev/null 2>&1
"$wine" "$setup" /S
wineserver -w
folder="$WINEPREFIX/drive_c/Program Files/Leontief Balance"
entry="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Балансовая модель Леонтьева.lnk"
manual_entry="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Балансовая модель Леонтьева — руководство.lnk"
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\LeontiefBalance'
open='HKLM\Software\Classes\LeontiefBalance.Task\shell\open\command'
for file in leontief-balance.exe leontief-report.exe Qt6Widgets.dll platforms/qwindows.dll \
    LICENSE.txt leontief-balance.html manual.html uninstall.exe; do
    [ -f "$folder/$file" ] || fail "no $file in the program's folder"
done
[ -f "$entry" ] || fail "no Start-menu entry"
[ -f "$manual_entry" ] || fail "no Start-menu entry for the manual"
# The link holds its target's path in ANSI or UTF-16 characters: without the zero
# bytes either reads as text.
tr -d '\0' <"$manual_entry" | grep -aqi 'manual\.html' || fail "the manual's Start-menu entry does not open manual.html"
registry "$uninstall" | grep -F '"DisplayName"="Балансовая модель Леонтьева"' >/dev/null ||
    fail "not among the installed programs"
registry "$uninstall" | grep -F '"QuietUninstallString"="\"C:\\Program Files\\Leontief Balance\\uninstall.exe\" /S"' >/dev/null ||
    fail "no uninstaller among the installed programs"
registry "$open" | grep -F '@="\"C:\\Program Files\\Leontief Balance\\leontief-balance.exe\" \"%1\""' >/dev/null ||
    fail ".tsv task files are not opened by the program"
registry 'HKLM\Software\Classes\.tsv' | grep -F '@="LeontiefBalance.Task"' >/dev/null ||
    fail ".tsv is not associated with the program"
version=$("$wine" "$folder/leontief-report.exe" --version | tr -d '\r')
[[ $version == "leontief-report "* ]] || fail "the installed leontief-report.exe does not run: $version"
# The settings the program keeps for its user, as its file dialogs leave them.
settings='HKCU\Software\leontief-balance'
"$wine" reg add "$settings\leontief-balance" /v lastFolder /d 'C:\users' /f >/dev/null 2>&1
registry "$settings" >/dev/null || fail "could not write the program's settings"

"$wine" "$folder/uninstall.exe" /S
wineserver -w
[ ! -e "$folder" ] || fail "the uninstaller left $(cd "$folder" && find . | head -5)"
[ ! -e "$entry" ] || fail "the uninstaller left the Start-menu entry"
[ ! -e "$manual_entry" ] || fail "the uninstaller left the manual's Start-menu entry"
registry "$uninstall" >/dev/null && fail "the uninstaller left its entry among the installed programs"
registry 'HKLM\Software\Classes\LeontiefBalance.Task' >/dev/null && fail "the uninstaller left the task file type"
registry 'HKLM\Software\Classes\.tsv' | grep -F LeontiefBalance >/dev/null &&
    fail "the uninstaller left .tsv associated with the program"
registry "$settings" >/dev/null && fail "the silent uninstaller left the program's settings"
echo "installer: silent install, Start menu with the manual, installed programs, .tsv, silent uninstall with the settings: all good"

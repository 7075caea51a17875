; The installer for Windows: the programs' folder under Program Files, Start-menu
; entries for the program with its icon and for its manual, an uninstaller listed
; among the installed programs, and .tsv task files opened by the program (as its
; first argument), and a last page that offers to start it. /S installs silently.
; The uninstaller takes the program's settings (HKCU\Software\leontief-balance)
; away too, once the user agrees; its /S removes them without asking.
;   makensis -DVERSION=1.0 -DFOLDER=folder -DICON=app.ico -DSIZE=kilobytes -DOUTFILE=setup.exe \
;            installer.nsi
; FOLDER is the zip's folder; FOLDER.nsh removes its files again (scripts/windows
; writes both), so that the uninstaller takes away only what was installed.
; A 64-bit installer, as the programs are: it starts on 64-bit Windows only.
Target amd64-unicode
!include "LogicLib.nsh"
!include "MUI2.nsh"

!define PRODUCT "Балансовая модель Леонтьева"
!define KEY "LeontiefBalance"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${KEY}"
!define PROGID "${KEY}.Task"
!define PROGRAM "leontief-balance.exe"
!define MANUAL "manual.html"
; The manual's Start-menu entry, named with the program so that it never meets
; another program's "Руководство" among the shortcuts of all users.
!define MANUAL_ENTRY "${PRODUCT} — руководство"
!define SETTINGS_KEY "Software\leontief-balance"
; The program's name where a Russian sentence needs another case of it.
!define OF_PRODUCT "программы «${PRODUCT}»"

Name "${PRODUCT}"
Caption "Установка ${OF_PRODUCT}"
UninstallCaption "Удаление ${OF_PRODUCT}"
BrandingText "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Leontief Balance"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1049 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1049 "FileDescription" "Установка: ${PRODUCT}"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "LegalCopyright" "© 2026 Команда разработчиков Zizuve, лицензия MIT"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
; The Russian texts of the pages that name the program put its name after a noun
; in the genitive («Перед установкой Балансовая модель…»): these name it in the
; case its sentence needs.
!define MUI_TEXT_LICENSE_SUBTITLE "Перед установкой ${OF_PRODUCT} прочтите лицензионное соглашение."
!define MUI_TEXT_DIRECTORY_SUBTITLE "Выберите папку для установки ${OF_PRODUCT}."
!define MUI_TEXT_INSTALLING_SUBTITLE "Подождите, идёт копирование файлов ${OF_PRODUCT}…"
!define MUI_TEXT_FINISH_INFO_TITLE "Завершение установки ${OF_PRODUCT}"
!define MUI_TEXT_FINISH_INFO_TEXT "Программа «${PRODUCT}» установлена.$\r$\n$\r$\nНажмите кнопку «Готово», чтобы закрыть мастер установки."
!define MUI_TEXT_FINISH_INFO_REBOOT "Чтобы закончить установку ${OF_PRODUCT}, нужно перезагрузить компьютер. Перезагрузить его сейчас?"
!define MUI_TEXT_FINISH_RUN "&Запустить программу"
!define MUI_UNTEXT_CONFIRM_TITLE "Удаление ${OF_PRODUCT}"
!define MUI_UNTEXT_CONFIRM_SUBTITLE "Удаление ${OF_PRODUCT} с компьютера."
!define MUI_UNTEXT_UNINSTALLING_SUBTITLE "Подождите, идёт удаление файлов ${OF_PRODUCT}…"
!define MUI_DIRECTORYPAGE_TEXT_TOP "Программа «${PRODUCT}» будет установлена в эту папку. Чтобы установить её в другую, нажмите кнопку «Обзор» и выберите папку. $(^ClickInstall)"
!insertmacro MUI_PAGE_LICENSE "${FOLDER}/LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
; Started by Explorer, the program runs as the user, not with the installer's rights.
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION StartProgram
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

Function StartProgram
    Exec '"$WINDIR\explorer.exe" "$INSTDIR\${PROGRAM}"'
FunctionEnd

Section
    SetOutPath "$INSTDIR"
    File /r "${FOLDER}/*"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    SetShellVarContext all
    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\${PROGRAM}" "" "$INSTDIR\${PROGRAM}" 0
    CreateShortcut "$SMPROGRAMS\${MANUAL_ENTRY}.lnk" "$INSTDIR\${MANUAL}"

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Команда разработчиков Zizuve"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM},0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE}
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1

    ; Task files: the program offered for every .tsv, and the one that opens it
    ; where no other program has taken .tsv already.
    WriteRegStr HKLM "Software\Classes\${PROGID}" "" "Задача межотраслевого баланса"
    WriteRegStr HKLM "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\${PROGRAM},0"
    WriteRegStr HKLM "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\${PROGRAM}" "%1"'
    WriteRegStr HKLM "Software\Classes\.tsv\OpenWithProgids" "${PROGID}" ""
    ReadRegStr $0 HKLM "Software\Classes\.tsv" ""
    ${If} $0 == ""
        WriteRegStr HKLM "Software\Classes\.tsv" "" "${PROGID}"
    ${EndIf}
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section "Uninstall"
    !include "${FOLDER}.nsh"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"

    SetShellVarContext all
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    Delete "$SMPROGRAMS\${MANUAL_ENTRY}.lnk"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    DeleteRegKey HKLM "Software\Classes\${PROGID}"
    DeleteRegValue HKLM "Software\Classes\.tsv\OpenWithProgids" "${PROGID}"
    ReadRegStr $0 HKLM "Software\Classes\.tsv" ""
    ${If} $0 == "${PROGID}"
        DeleteRegValue HKLM "Software\Classes\.tsv" ""
    ${EndIf}
    DeleteRegKey /ifempty HKLM "Software\Classes\.tsv\OpenWithProgids"
    DeleteRegKey /ifempty HKLM "Software\Classes\.tsv"
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

    ; The settings of the user who uninstalls: the folders and the report's type
    ; last chosen in the program's file dialogs.
    MessageBox MB_YESNO|MB_ICONQUESTION "Удалить и настройки программы (папки и тип отчёта, выбранные последними в её окнах)?" /SD IDYES IDNO keep_settings
    DeleteRegKey HKCU "${SETTINGS_KEY}"
keep_settings:
SectionEnd

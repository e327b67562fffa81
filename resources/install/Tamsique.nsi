; The setup program of the product: installs what resources/install/install.sh
; lays out (its --stage output: the program folder's files and the registry
; values as NSIS instructions), adds the entry in the list of installed
; programs, and writes an uninstaller that runs the uninstall survey (farewell)
; and stopper before it removes every file and value it made.
;
;   makensis -DSTAGE=<install.sh --stage folder> -DOUTFILE=<setup.exe> -DARCH=<x86_64|i686> Tamsique.nsi
;
; Silent use: "TamsiqueSetup.exe /S [/D=<folder>]", "uninstall.exe /S".
!ifndef STAGE
  !error "define STAGE, OUTFILE and ARCH"
!endif
!ifndef OUTFILE
  !error "define STAGE, OUTFILE and ARCH"
!endif
!ifndef ARCH
  !error "define STAGE, OUTFILE and ARCH"
!endif

!include LogicLib.nsh

!define PRODUCT "Tamsique"
!define MAKER "Kelvarin"
!define PRODUCT_KEY "Software\${MAKER}\${PRODUCT}"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
; The desktop player's autorun entry (its settings dialog writes it).
!define AUTORUN_VALUE "Quillora"
; farewell's exit code when the user cancelled the survey: the product stays.
!define SURVEY_CANCELLED 0

Name "${PRODUCT}"
OutFile "${OUTFILE}"
SetCompressor /SOLID lzma
RequestExecutionLevel admin
; The setup program is of the programs' own architecture.
!if ${ARCH} == x86_64
  Target amd64-unicode
  InstallDir "$PROGRAMFILES64\${MAKER}\${PRODUCT}"
!else
  Target x86-unicode
  InstallDir "$PROGRAMFILES\${MAKER}\${PRODUCT}"
!endif

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "${PRODUCT}"
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\files\*.*"
  !include "${STAGE}\registry.nsh"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${MAKER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Orvendel.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  ; The survey asks why; its Cancel keeps the product. It also ends the
  ; player and asks the editor to close.
  ClearErrors
  ExecWait '"$INSTDIR\farewell.exe"' $0
  ${IfNot} ${Errors}
  ${AndIf} $0 == ${SURVEY_CANCELLED}
    Abort
  ${EndIf}
  ; The player and the editor must be gone before their files go.
  ExecWait '"$INSTDIR\stopper.exe"'

  !include "${STAGE}\unfiles.nsh"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  RMDir "$INSTDIR\.."

  !include "${STAGE}\unregistry.nsh"
  ; The programs keep their own settings under the product's key.
  DeleteRegKey HKCU "${PRODUCT_KEY}"
  DeleteRegKey /ifempty HKCU "Software\${MAKER}"
  ReadRegStr $1 HKCU "${RUN_KEY}" "${AUTORUN_VALUE}"
  ${If} $1 == "$INSTDIR\Brontalu.exe"
    DeleteRegValue HKCU "${RUN_KEY}" "${AUTORUN_VALUE}"
  ${EndIf}
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

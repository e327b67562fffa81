; The setup program of the product: installs what resources/install/install.sh
; lays out (its --stage output: the program folder's files and the registry
; values as NSIS instructions), adds the entry in the list of installed
; programs, and writes an uninstaller that runs the uninstall survey (farewell)
; and stopper before it removes every file and value it made.
;
; The product is installed for the user who runs the setup program: it asks
; for no other rights, its default folder is one the user owns, and every
; value it writes, the entry in the list of installed programs too, is the
; user's (HKCU); an administrator's elevation would put them in the wrong
; account.
;
;   makensis -DSTAGE=<install.sh --stage folder> -DOUTFILE=<setup.exe> -DARCH=<x86_64|i686> Tamsique.nsi
;
; Silent use: "TamsiqueSetup.exe /S [/D=<folder>]", "uninstall.exe /S" (no
; survey; stopper still ends the running programs).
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
!include FileFunc.nsh

!define PRODUCT "Tamsique"
!define MAKER "Kelvarin"
!define PRODUCT_KEY "Software\${MAKER}\${PRODUCT}"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
; The desktop player's autorun entry (its settings dialog writes it).
!define AUTORUN_VALUE "Quillora"
; farewell's exit code when the user cancelled the survey: the product stays.
!define SURVEY_CANCELLED 0
; How many folders, from the program folder up, the setup program made: the
; uninstaller removes those (when empty) and no folder the user had.
!define FOLDERS_MADE_VALUE "FoldersMade"
; More levels than any real folder has; a larger stored count is not ours.
!define FOLDERS_MADE_MAX 64

Var foldersMade

Name "${PRODUCT}"
OutFile "${OUTFILE}"
SetCompressor /SOLID lzma
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\${MAKER}\${PRODUCT}"
; The setup program is of the programs' own architecture.
!if ${ARCH} == x86_64
  Target amd64-unicode
!else
  Target x86-unicode
!endif

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
  SetShellVarContext current
FunctionEnd

Function un.onInit
  SetShellVarContext current
FunctionEnd

; Counts the folders of $INSTDIR, from itself up, that do not exist yet. An
; install over an earlier one in the same folder keeps the earlier count.
Function CountFoldersToMake
  StrCpy $foldersMade 0
  StrCpy $0 "$INSTDIR"
  ${DoUntil} ${FileExists} "$0\*.*"
    IntOp $foldersMade $foldersMade + 1
    ${GetParent} "$0" $0
    ${IfThen} $0 == "" ${|} ${ExitDo} ${|}
  ${Loop}
  ReadRegStr $1 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $1 == "$INSTDIR"
    ReadRegDWORD $2 HKCU "${UNINSTALL_KEY}" "${FOLDERS_MADE_VALUE}"
    ${If} $2 > $foldersMade
    ${AndIf} $2 <= ${FOLDERS_MADE_MAX}
      StrCpy $foldersMade $2
    ${EndIf}
  ${EndIf}
FunctionEnd

Section "${PRODUCT}"
  Call CountFoldersToMake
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
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "${FOLDERS_MADE_VALUE}" $foldersMade
SectionEnd

; Whether the player's autorun value starts this folder's player, in whatever
; form the player wrote it: the path in quotes or bare, long or short, in any
; letter case (NSIS compares texts without case). Pushes 1 or 0. Runs while
; the player's file still exists, so that both short forms can be made.
Function un.IsOurAutorun
  ReadRegStr $1 HKCU "${RUN_KEY}" "${AUTORUN_VALUE}"
  StrCpy $2 "$1" 1
  ${If} $2 == '"'
    StrCpy $1 "$1" "" 1
    StrCpy $2 "$1" 1 -1
    ${IfThen} $2 == '"' ${|} StrCpy $1 "$1" -1 ${|}
  ${EndIf}
  ${If} $1 == ""
    Push 0
    Return
  ${EndIf}
  ${If} $1 == "$INSTDIR\Brontalu.exe"
    Push 1
    Return
  ${EndIf}
  GetFullPathName /SHORT $3 "$1"
  GetFullPathName /SHORT $4 "$INSTDIR\Brontalu.exe"
  ${If} $3 != ""
  ${AndIf} $3 == $4
    Push 1
    Return
  ${EndIf}
  Push 0
FunctionEnd

; Removes the program folder and the folders above it that the setup program
; made, each only when empty.
Function un.RemoveFoldersMade
  ReadRegDWORD $2 HKCU "${UNINSTALL_KEY}" "${FOLDERS_MADE_VALUE}"
  ${IfThen} $2 > ${FOLDERS_MADE_MAX} ${|} StrCpy $2 0 ${|}
  StrCpy $0 "$INSTDIR"
  ${DoWhile} $2 > 0
    RMDir "$0"
    ${GetParent} "$0" $0
    ${IfThen} $0 == "" ${|} ${ExitDo} ${|}
    IntOp $2 $2 - 1
  ${Loop}
FunctionEnd

Section "Uninstall"
  ; The survey asks why; its Cancel keeps the product. It also ends the
  ; players and asks the editor to close. A silent uninstall asks nothing.
  ${IfNot} ${Silent}
    ClearErrors
    ExecWait '"$INSTDIR\farewell.exe"' $0
    ${IfNot} ${Errors}
    ${AndIf} $0 == ${SURVEY_CANCELLED}
      Abort
    ${EndIf}
  ${EndIf}
  ; The players (previews too) and the editor must be gone before their files go.
  ExecWait '"$INSTDIR\stopper.exe"'

  Call un.IsOurAutorun
  Pop $1
  ${If} $1 == 1
    DeleteRegValue HKCU "${RUN_KEY}" "${AUTORUN_VALUE}"
  ${EndIf}

  !include "${STAGE}\unfiles.nsh"
  Delete "$INSTDIR\uninstall.exe"
  Call un.RemoveFoldersMade

  !include "${STAGE}\unregistry.nsh"
  ; The programs keep their own settings under the product's key.
  DeleteRegKey HKCU "${PRODUCT_KEY}"
  DeleteRegKey /ifempty HKCU "Software\${MAKER}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

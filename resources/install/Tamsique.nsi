; The setup program of the product: installs what resources/install/install.sh
; lays out (its --stage output: the program folder's files and the registry
; values as NSIS instructions), adds the entry in the list of installed
; programs, and writes an uninstaller that runs the uninstall survey (farewell)
; and stopper before it removes every file and value it made, the music the
; players wrote in the user's temporary folder too.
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
; The players' own folder in the user's temporary folder, where they write
; the music that a project carries (the players' kMusicFolderName).
!define MUSIC_FOLDER "$TEMP\${MAKER} music"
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
UninstPage uninstConfirm "" "" un.AskWhy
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

; The survey asks why once the user confirmed; it also ends the players and
; asks the editor to close. Its Cancel keeps the product: the uninstaller
; says that nothing was removed and ends before its removal page, which would
; otherwise report a finished uninstall. A silent uninstall shows no pages and
; asks nothing. A survey that cannot be run does not hold the uninstall up.
Function un.AskWhy
  ClearErrors
  ExecWait '"$INSTDIR\farewell.exe"' $0
  ${IfNot} ${Errors}
  ${AndIf} $0 == ${SURVEY_CANCELLED}
    MessageBox MB_OK|MB_ICONINFORMATION "${PRODUCT} was not uninstalled. Nothing was removed." /SD IDOK
    Quit
  ${EndIf}
FunctionEnd

; Whether the file name in $0 is one the players give the music they write:
; an entry's own name when it ends in .mp3 or .wav (any case), else "music-"
; and sixteen lower-case hexadecimal digits (a name made from the bytes, with
; one of those endings or none). Pushes 1 or 0.
Function un.IsPlayersMusicName
  StrCpy $1 "$0" "" -4
  ${If} $1 == ".mp3"
  ${OrIf} $1 == ".wav"
    Push 1
    Return
  ${EndIf}
  StrLen $1 "$0"
  StrCpy $2 "$0" 6
  ${If} $1 <> 22
  ${OrIf} $2 S!= "music-"
    Push 0
    Return
  ${EndIf}
  ${For} $3 6 21
    StrCpy $2 "$0" 1 $3
    StrCpy $4 0
    ${For} $5 0 15
      StrCpy $6 "0123456789abcdef" 1 $5
      ${If} $2 S== $6
        StrCpy $4 1
        ${ExitFor}
      ${EndIf}
    ${Next}
    ${If} $4 = 0
      Push 0
      Return
    ${EndIf}
  ${Next}
  Push 1
FunctionEnd

; Removes the music the players wrote in their folder of the temporary folder,
; then the folder when nothing else is in it. Only names the players give
; their files go: whatever else lies there is not theirs. A link of that name
; stands for a folder elsewhere, which the players never write into.
Function un.RemovePlayersMusic
  System::Call 'kernel32::GetFileAttributesW(w "${MUSIC_FOLDER}") i .r0'
  ${If} $0 = -1
    Return
  ${EndIf}
  ; FILE_ATTRIBUTE_DIRECTORY and FILE_ATTRIBUTE_REPARSE_POINT
  IntOp $0 $0 & 0x410
  ${IfThen} $0 <> 0x10 ${|} Return ${|}
  FindFirst $7 $0 "${MUSIC_FOLDER}\*"
  ${DoWhile} $0 != ""
    Call un.IsPlayersMusicName
    Pop $1
    ${IfThen} $1 = 1 ${|} Delete "${MUSIC_FOLDER}\$0" ${|}
    FindNext $7 $0
  ${Loop}
  FindClose $7
  RMDir "${MUSIC_FOLDER}"
FunctionEnd

Section "Uninstall"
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
  Call un.RemovePlayersMusic

  !include "${STAGE}\unregistry.nsh"
  ; The programs keep their own settings under the product's key.
  DeleteRegKey HKCU "${PRODUCT_KEY}"
  DeleteRegKey /ifempty HKCU "Software\${MAKER}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

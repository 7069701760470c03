; The Windows installer of Zintara, built by scripts/build-windows.sh:
;   makensis -DVERSION=… -DVERSION_QUATRE=… -DSOURCE=folder -DLISTE=list.nsh -DSORTIE=setup.exe
; SOURCE is the release folder, LISTE its file list (macros ZintaraFichiers and
; ZintaraEffacer), so the uninstaller removes exactly what was installed and
; leaves the user's settings and session, which live in the user's own folders.
; The uninstaller's presence beside the program is what tells the program it
; is installed (and not a portable folder): its name is NomDesinstalleur in
; settings/DossierDonnees.h.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include x64.nsh
!include "${LISTE}"

!define CLE_DESINSTALLER "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zintara"
!define DESINSTALLEUR "desinstaller.exe"

Name "Zintara"
OutFile "${SORTIE}"
InstallDir "$PROGRAMFILES64\Zintara"
BrandingText "Zintara ${VERSION}"

VIProductVersion "${VERSION_QUATRE}"
VIAddVersionKey /LANG=1036 "ProductName" "Zintara"
VIAddVersionKey /LANG=1036 "FileDescription" "Installation de Zintara"
VIAddVersionKey /LANG=1036 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "CompanyName" "Zintara"
VIAddVersionKey /LANG=1036 "LegalCopyright" "Copyright 2026 the Zintara developers"

!define MUI_ICON "${ICONE}"
!define MUI_UNICON "${ICONE}"
!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\zintara.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "French"

; A file type that opens in Zintara by double click. The type's former owner
; is kept, to be given back at uninstall.
!macro Associer EXT PROGID DESCRIPTION
  WriteRegStr HKLM "Software\Classes\${PROGID}" "" "${DESCRIPTION}"
  WriteRegStr HKLM "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\zintara.exe,0"
  WriteRegStr HKLM "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\zintara.exe" "%1"'
  ReadRegStr $0 HKLM "Software\Classes\${EXT}" ""
  ${If} $0 != "${PROGID}"
    WriteRegStr HKLM "Software\Classes\${EXT}" "Zintara.Precedent" "$0"
  ${EndIf}
  WriteRegStr HKLM "Software\Classes\${EXT}" "" "${PROGID}"
  WriteRegStr HKLM "Software\Classes\${EXT}\OpenWithProgids" "${PROGID}" ""
!macroend

; Offered in "Ouvrir avec" only; the type keeps its own program.
!macro ProposerPour EXT
  WriteRegStr HKLM "Software\Classes\${EXT}\OpenWithProgids" "Zintara.Texte" ""
!macroend

!macro Dissocier EXT PROGID
  ReadRegStr $0 HKLM "Software\Classes\${EXT}" ""
  ${If} $0 == "${PROGID}"
    ReadRegStr $1 HKLM "Software\Classes\${EXT}" "Zintara.Precedent"
    ${If} $1 == ""
      DeleteRegValue HKLM "Software\Classes\${EXT}" ""
    ${Else}
      WriteRegStr HKLM "Software\Classes\${EXT}" "" "$1"
    ${EndIf}
  ${EndIf}
  DeleteRegValue HKLM "Software\Classes\${EXT}" "Zintara.Precedent"
  DeleteRegValue HKLM "Software\Classes\${EXT}\OpenWithProgids" "${PROGID}"
  DeleteRegKey /ifempty HKLM "Software\Classes\${EXT}\OpenWithProgids"
  DeleteRegKey /ifempty HKLM "Software\Classes\${EXT}"
  DeleteRegKey HKLM "Software\Classes\${PROGID}"
!macroend

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP "Zintara demande une version 64 bits de Windows."
    Abort
  ${EndIf}
  SetRegView 64
  ; An update goes where the installed copy is.
  ReadRegStr $0 HKLM "${CLE_DESINSTALLER}" "InstallLocation"
  ${If} $0 != ""
    StrCpy $INSTDIR $0
  ${EndIf}
FunctionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

Section "Zintara"
  SetShellVarContext all
  ; An older version is removed first by its own uninstaller, which keeps the
  ; user's settings and session: files it had and this one has not go too.
  ${If} ${FileExists} "$INSTDIR\${DESINSTALLEUR}"
    ExecWait '"$INSTDIR\${DESINSTALLEUR}" /S _?=$INSTDIR' $0
    ${If} $0 != 0
      MessageBox MB_ICONSTOP "La version installée de Zintara n'a pas pu être retirée (code $0)." /SD IDOK
      Abort
    ${EndIf}
    Delete "$INSTDIR\${DESINSTALLEUR}"
  ${EndIf}

  !insertmacro ZintaraFichiers
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\${DESINSTALLEUR}"
  CreateShortCut "$SMPROGRAMS\Zintara.lnk" "$INSTDIR\zintara.exe" "" "$INSTDIR\zintara.exe" 0

  !insertmacro Associer ".pro" "Zintara.Pronostics" "Pronostics Zintara"
  !insertmacro Associer ".cdt" "Zintara.Conditions" "Conditions Zintara"
  !insertmacro Associer ".jeu" "Zintara.Grilles" "Grilles Zintara"
  !insertmacro Associer ".res" "Zintara.Resultats" "Résultats Zintara"
  WriteRegStr HKLM "Software\Classes\Zintara.Texte" "" "Texte ouvert dans Zintara"
  WriteRegStr HKLM "Software\Classes\Zintara.Texte\DefaultIcon" "" "$INSTDIR\zintara.exe,0"
  WriteRegStr HKLM "Software\Classes\Zintara.Texte\shell\open\command" "" '"$INSTDIR\zintara.exe" "%1"'
  !insertmacro ProposerPour ".txt"
  !insertmacro ProposerPour ".csv"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  WriteRegStr HKLM "${CLE_DESINSTALLER}" "DisplayName" "Zintara"
  WriteRegStr HKLM "${CLE_DESINSTALLER}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${CLE_DESINSTALLER}" "Publisher" "Zintara"
  WriteRegStr HKLM "${CLE_DESINSTALLER}" "DisplayIcon" "$INSTDIR\zintara.exe,0"
  WriteRegStr HKLM "${CLE_DESINSTALLER}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${CLE_DESINSTALLER}" "UninstallString" '"$INSTDIR\${DESINSTALLEUR}"'
  WriteRegStr HKLM "${CLE_DESINSTALLER}" "QuietUninstallString" '"$INSTDIR\${DESINSTALLEUR}" /S'
  WriteRegStr HKLM "${CLE_DESINSTALLER}" "URLInfoAbout" "https://zintara.example.org"
  WriteRegDWORD HKLM "${CLE_DESINSTALLER}" "NoModify" 1
  WriteRegDWORD HKLM "${CLE_DESINSTALLER}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKLM "${CLE_DESINSTALLER}" "EstimatedSize" "$0"
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  !insertmacro ZintaraEffacer
  Delete "$INSTDIR\${DESINSTALLEUR}"
  ; Not recursive: a file the user left here stays, with its folder.
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Zintara.lnk"

  !insertmacro Dissocier ".pro" "Zintara.Pronostics"
  !insertmacro Dissocier ".cdt" "Zintara.Conditions"
  !insertmacro Dissocier ".jeu" "Zintara.Grilles"
  !insertmacro Dissocier ".res" "Zintara.Resultats"
  DeleteRegValue HKLM "Software\Classes\.txt\OpenWithProgids" "Zintara.Texte"
  DeleteRegValue HKLM "Software\Classes\.csv\OpenWithProgids" "Zintara.Texte"
  DeleteRegKey HKLM "Software\Classes\Zintara.Texte"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
  DeleteRegKey HKLM "${CLE_DESINSTALLER}"
SectionEnd

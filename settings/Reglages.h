#pragma once
// Every key of the settings file "Zintara.ini" with its type and default, in
// one table. Windows read and write through these descriptions instead of
// spelling keys and defaults at each use.

#include "TzuIniFiles.h"

#include <QString>

#include <array>
#include <cstdint>

namespace zintara {

enum class TypeReglage { Entier, Texte, Booleen };

struct Reglage {
    const char* section;
    const char* cle;
    TypeReglage type;
    const char* defaut; // as text: "10", "", "0"; booleans "0" or "1"

    QString sectionQ() const { return QString::fromLatin1(section); }
    QString cleQ() const { return QString::fromLatin1(cle); }
    QString defautQ() const { return QString::fromUtf8(defaut); }
    std::int32_t defautEntier() const { return defautQ().toInt(); }
};

namespace reglages {

inline constexpr char Reglages[] = "Reglages";
inline constexpr char Auteur[] = "Auteur";

// Window positions in screen pixels.
inline constexpr Reglage frmMain_XPos{Reglages, "frmMain_XPos", TypeReglage::Entier, "10"};
inline constexpr Reglage frmMain_YPos{Reglages, "frmMain_YPos", TypeReglage::Entier, "10"};
inline constexpr Reglage frmInfos_XPos{Reglages, "frmInfos_XPos", TypeReglage::Entier, "10"};
inline constexpr Reglage frmInfos_YPos{Reglages, "frmInfos_YPos", TypeReglage::Entier, "10"};
inline constexpr Reglage frmInfos2_XPos{Reglages, "frmInfos2_XPos", TypeReglage::Entier, "50"};
inline constexpr Reglage frmInfos2_YPos{Reglages, "frmInfos2_YPos", TypeReglage::Entier, "50"};
// Folder of the last opened or saved file, with its trailing separator. Its
// default depends on the dialog: the program folder, or empty for the save
// dialog of the winnings page; callers pass it to lireTexte().
inline constexpr Reglage DernierDossier{Reglages, "DernierDossier", TypeReglage::Texte, ""};
// Print offsets in tenths of a millimetre.
inline constexpr Reglage Printer_XDecal{Reglages, "Printer_XDecal", TypeReglage::Entier, "0"};
inline constexpr Reglage Printer_YDecal{Reglages, "Printer_YDecal", TypeReglage::Entier, "0"};
inline constexpr Reglage Imprimer_Noms{Reglages, "Imprimer_Noms", TypeReglage::Booleen, "0"};
inline constexpr Reglage Imprimer_Numeros{Reglages, "Imprimer_Numeros", TypeReglage::Booleen, "0"};
// Proxy of the team-list download, set in the file or in the download
// settings dialog. A settings file holding a password is kept private to its
// owner (see FichierReglages.h).
inline constexpr Reglage Proxy{Reglages, "Proxy", TypeReglage::Texte, ""};
inline constexpr Reglage ProxyPort{Reglages, "ProxyPort", TypeReglage::Texte, "80"};
inline constexpr Reglage ProxyUsername{Reglages, "ProxyUsername", TypeReglage::Texte, ""};
inline constexpr Reglage ProxyPassword{Reglages, "ProxyPassword", TypeReglage::Texte, ""};
// 0 turns off keeping the work in progress (forecast, conditions, mode,
// guarantee, tickets) from one run to the next. Read only, never written.
inline constexpr Reglage GarderSession{Reglages, "GarderSession", TypeReglage::Booleen, "1"};
// "URL" (About page link) and "url" (base address of the team-list download)
// are two distinct keys. Only the download settings dialog writes one of
// them: "url".
inline constexpr Reglage URL{Auteur, "URL", TypeReglage::Texte, "https://zintara.example.org"};
inline constexpr Reglage email{Auteur, "email", TypeReglage::Texte, "contact@zintara.example.org"};
inline constexpr Reglage url{Auteur, "url", TypeReglage::Texte, "https://zintara.example.org"};

// The optional ways of the reduction page: 0 the plain run, 1 the optimising
// pass (conditions), 2 the system turned toward the classes, 3 the best chance
// for a budget (no guarantee); the pass's time in seconds (2, 10 or 60), the
// budget in tickets, and the class weights behind the odds.
inline constexpr Reglage Reduire_Facon{Reglages, "Reduire_Facon", TypeReglage::Entier, "0"};
inline constexpr Reglage Reduire_Secondes{Reglages, "Reduire_Secondes", TypeReglage::Entier, "10"};
inline constexpr Reglage Reduire_Budget{Reglages, "Reduire_Budget", TypeReglage::Entier, "100"};
inline constexpr Reglage Poids_Logique{Reglages, "Poids_Logique", TypeReglage::Entier, "60"};
inline constexpr Reglage Poids_Possible{Reglages, "Poids_Possible", TypeReglage::Entier, "30"};
inline constexpr Reglage Poids_Surprise{Reglages, "Poids_Surprise", TypeReglage::Entier, "10"};

inline constexpr std::array<Reglage, 25> tous{
    frmMain_XPos, frmMain_YPos,   frmInfos_XPos,    frmInfos_YPos, frmInfos2_XPos, frmInfos2_YPos,
    DernierDossier, Printer_XDecal, Printer_YDecal, Imprimer_Noms, Imprimer_Numeros, Proxy,
    ProxyPort,    ProxyUsername,  ProxyPassword,    URL,           email,          url,
    Reduire_Facon, Reduire_Secondes, Reduire_Budget, Poids_Logique, Poids_Possible, Poids_Surprise,
    GarderSession,
};

} // namespace reglages

inline QString lireTexte(const TzuIniFiles& ini, const Reglage& r)
{
    return ini.ReadString(r.sectionQ(), r.cleQ(), r.defautQ());
}
// For the settings whose default depends on the caller (DernierDossier).
inline QString lireTexte(const TzuIniFiles& ini, const Reglage& r, const QString& defaut)
{
    return ini.ReadString(r.sectionQ(), r.cleQ(), defaut);
}
inline std::int32_t lireEntier(const TzuIniFiles& ini, const Reglage& r)
{
    return ini.ReadInteger(r.sectionQ(), r.cleQ(), r.defautEntier());
}
inline bool lireBooleen(const TzuIniFiles& ini, const Reglage& r)
{
    return ini.ReadBool(r.sectionQ(), r.cleQ(), r.defautEntier() != 0);
}
// False, the previous value kept, when the store refuses the text (see
// TzuIniFiles::WriteString).
inline bool ecrireTexte(TzuIniFiles& ini, const Reglage& r, const QString& valeur)
{
    return ini.WriteString(r.sectionQ(), r.cleQ(), valeur);
}
inline void ecrireEntier(TzuIniFiles& ini, const Reglage& r, std::int32_t valeur)
{
    ini.WriteInteger(r.sectionQ(), r.cleQ(), valeur);
}
inline void ecrireBooleen(TzuIniFiles& ini, const Reglage& r, bool valeur)
{
    ini.WriteBool(r.sectionQ(), r.cleQ(), valeur);
}

} // namespace zintara

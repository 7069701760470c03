#pragma once
// Stored reduction systems: mapping a system onto a forecast, and the run
// that loads one from the archive into the ticket list.
//
// A system record describes only the triples and doubles of a forecast, at
// system positions: triples 0..T-1, then doubles T..T+D-1, then simples
// T+D..12, each group in match order. Position p carries the flags of match p
// of a ticket code: bit 2p = "2", bit 2p+1 = "N". A triple may use either flag
// (never both), a double only the "N" flag, a simple none.

#include <array>
#include <cstdint>
#include <string>

#include "Progression.h"
#include "Pronostics.h"
#include "TIntegerList.h"

namespace zintara {

// File name of the archive of the systems, in the program folder.
inline constexpr const char* NomArchiveSystemes = "Zintara.dat";

// System position of every match; -1 for a match whose mask is empty.
std::array<int, NbMatchs> positionsSysteme(const std::array<std::uint8_t, NbMatchs>& masques);

// The ticket a record stands for on this forecast. A simple always gets its
// own outcome; a double gets its first outcome (order 1, N, 2) without flag
// and its second with the "N" flag; a triple reads the flags as a ticket code
// does. Pure; does not check the record (see enregistrementValide).
CodeBulletin decoderEnregistrement(std::uint32_t rec, const std::array<std::uint8_t, NbMatchs>& masques,
                                   const std::array<int, NbMatchs>& positions);

// True when the record sets only flags that a system of T triples and D
// doubles may hold.
bool enregistrementValide(std::uint32_t rec, int triples, int doubles);

// The stored-system run. Builds the key from the forecast's triples, doubles
// and `garantie` (10 to 12), extracts that member of the archive
// `cheminArchive` into `dossierTemp`, decodes every record onto the forecast
// and appends the tickets to `jeu`. The extracted file is deleted whatever
// happens.
//
// Progress: line 2 "Sélection/Chargement du système" EnCours, maximum 83, a
// position after each record (capped at the maximum); line 2 Terminee only
// when the whole system was read.
//
// Returns Annule when prog.annulation() was seen after a record: the tickets
// read so far stay in `jeu`. Throws std::runtime_error with a French message
// naming the key and the fault when the forecast has no system (a match
// without outcome, or a single base ticket), the guarantee is out of range,
// the extraction fails, or the member is malformed (empty, length not a
// multiple of 4, a record with flags the system cannot hold); `jeu` is then
// left as it was given.
FinCalcul executerSysteme(const TPronostics& p, int garantie, const std::string& cheminArchive,
                          const std::string& dossierTemp, TIntegerList& jeu, Progression& prog);

} // namespace zintara

#pragma once
// Ticket files. Three forms hold the same list of ticket codes:
// - Binaire (".jeu"): the TIntegerList stream, a little-endian count then the
//   codes;
// - Texte (".txt"): one line of 13 signs "1", "N", "2" per ticket, CR LF after
//   every line;
// - PointVirgule (any other extension, ".csv" among them): the 13 signs
//   separated by ";", CR LF after every line.

#include "Pronostics.h"
#include "TIntegerList.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace zintara {

enum class FormeGrilles { Binaire, Texte, PointVirgule };

// By the extension of the file name (from its last dot, dot included),
// compared exactly, letter case included: ".jeu" Binaire, ".txt" Texte,
// anything else (".TXT", ".csv", no extension) PointVirgule. Writing and
// reading use the same rule, so a file reads back in the form it was written.
FormeGrilles formeSelonExtension(std::string_view nomFichier);

// Binaire: a file shorter than its count says, or holding a code that is no
// ticket (bits above 25, or "N" and "2" together on a match), is refused; a
// count of 0 or below is an empty list; bytes after the last code are ignored.
//
// Text forms: lines end at CR LF, CR or LF; a final line end adds no line. A
// line gives one ticket from the characters at positions 0..12 (Texte) or
// 0, 2, ..., 24 (PointVirgule): "1", "2" and "N" are those signs, "n", "X"
// and "x" are read as "N"; any other character there refuses the file,
// naming the line and the column (1-based). Characters in between and after
// are not looked at. A line that is empty or only blanks is skipped; any
// other line too short to reach its positions refuses the file, naming the
// line.
//
// Every refusal throws ErreurFormat and returns nothing.
TIntegerList lireGrilles(std::span<const std::uint8_t> octets, FormeGrilles forme);

std::vector<std::uint8_t> ecrireGrilles(const TIntegerList& grilles, FormeGrilles forme);

// Number of different tickets: 3 signs on each of the 13 matches.
constexpr std::size_t NbGrillesPossibles = 1594323;

// Size of the file that ecrireGrilles() makes of every possible ticket once:
// a larger file in that form holds no list the program can make, and readers
// refuse it without reading it.
constexpr std::size_t tailleMaxGrilles(FormeGrilles forme)
{
    switch (forme) {
    case FormeGrilles::Binaire:
        return 4 + 4 * NbGrillesPossibles;
    case FormeGrilles::Texte:
        return 15 * NbGrillesPossibles; // 13 signs, CR LF
    case FormeGrilles::PointVirgule:
        break;
    }
    return 27 * NbGrillesPossibles; // 13 signs, 12 ";", CR LF
}

// True for a code the program can produce: 2 bits per match, never both.
bool codeValide(CodeBulletin code);

} // namespace zintara

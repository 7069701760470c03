#pragma once
// The built-in catalogue of stored systems and the known bounds on their
// sizes, for the command line and the windows.

#include <QByteArray>

namespace zintara {

// The INI text of the resource ":/SYSTEMES": section NbBulletins, one key per
// system ("05T03D12"), value = its number of tickets.
QByteArray texteCatalogue();

// ":/systemes/bornes.tsv": tab-separated, a header line then one row per key
// with the columns key, T, D, guarantee, radius, lower, upper, upper_kind,
// sphere_lb, quoted.
QByteArray texteBornes();

} // namespace zintara

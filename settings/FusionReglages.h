#pragma once
// Two copies of the program may share one settings file (a second start that
// could not reach the first, or two sessions of the same user). Each copy
// saves only what it changed itself into the file as it stands at saving
// time, so the last one to close does not throw away what the other wrote.

#include "TzuIniFiles.h"

namespace zintara {

// Writes into `disque` every key of `actuels` whose value differs from the one
// in `lus` (the settings as this copy read them), in the order of the lines
// of `actuels`. Keys this copy did not change keep the value of `disque`.
// Lines outside any section are not keys and are left alone.
void reporterChangements(const TzuIniFiles& lus, const TzuIniFiles& actuels, TzuIniFiles& disque);

} // namespace zintara

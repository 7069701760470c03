#pragma once
// Inside the platform layer only: how long the root of a name is on this
// system ("/"; "C:\", "C:", "\\serveur\partage\"), 0 for a relative name.

#include <cstddef>
#include <string>

namespace zintara::plateforme::detail {

std::size_t longueurRacine(const std::string& nom);

} // namespace zintara::plateforme::detail

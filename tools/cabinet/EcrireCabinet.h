#pragma once
// Writing Microsoft Cabinet archives (MSZIP), for the system archive and for
// the tests that need small cabinets of their own.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zintara {

struct MembreCabinet {
    std::string nom; // stored as given, path characters included
    std::vector<std::uint8_t> octets;
};

// Writes the members in the given order, all in one MSZIP folder (the
// writer library supports no more): a reader decompresses everything before
// a member to reach it. Every member carries the same fixed date, so the same
// members always give the same bytes. The previous file at `chemin` is
// replaced only once the new one is complete.
// Throws std::runtime_error (French message naming the file) on failure.
void ecrireCabinet(const std::string& chemin, const std::vector<MembreCabinet>& membres);

} // namespace zintara

#pragma once
// Inside the platform layer's Windows files only: names between the
// program's UTF-8 and the system's UTF-16, and system faults as errno values.

#include <string>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace zintara::plateforme::detail {

std::wstring large(const std::string& nom);
std::string etroit(const std::wstring& nom);
// The errno value closest to a GetLastError() code.
int errnoDe(DWORD erreur);
// Sets errno from GetLastError() and returns it.
int erreurSysteme();

} // namespace zintara::plateforme::detail

// Built where the cabinet writer cannot be (a cross build: libgcab needs
// GLib). The cases of test_systemes.cpp and test_cabfile.cpp write their own
// small cabinets with it; the reader still runs on the shipped archive in
// test_preuve_systemes and in the command-line comparisons.

#include <gtest/gtest.h>

namespace {

const char* const raison = "the cabinet writer these cases build their archives with needs GLib, which has no "
                           "build for this system; the reader is checked on the shipped archive";

} // namespace

TEST(Systemes, ArchivesEcritesParLesCas) { GTEST_SKIP() << raison; }

TEST(CabFile, ArchivesEcritesParLesCas) { GTEST_SKIP() << raison; }

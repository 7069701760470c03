// The shipped systems, checked by a method independent of covergen's own
// verifier: records are decoded here from the archive layout, and the
// distance of every point to the code comes from a breadth-first search over
// the whole space (covergen marks balls instead).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

struct Quoted {
    const char* key;
    size_t count;
};

// Counts that the program's documentation fixes for the catalogue.
const Quoted kQuoted[] = {
    {"00T01D10", 1},     {"00T02D12", 2},    {"01T00D12", 1},     {"00T06D10", 2},
    {"00T06D11", 4},     {"00T06D12", 12},   {"00T13D10", 44},    {"00T13D11", 128},
    {"00T13D12", 730},   {"03T05D10", 8},    {"03T05D11", 23},    {"03T05D12", 92},
    {"05T03D10", 12},    {"05T03D11", 36},   {"05T03D12", 168},   {"06T00D10", 6},
    {"06T00D11", 17},    {"06T00D12", 73},   {"06T07D10", 192},   {"06T07D11", 956},
    {"06T07D12", 5832},  {"08T05D10", 432},  {"08T05D11", 1944},  {"08T05D12", 11664},
    {"12T01D10", 1458},  {"12T01D11", 4374}, {"12T01D12", 56862}, {"13T00D10", 1215},
    {"13T00D11", 6561},  {"13T00D12", 59049},
};

TEST(ShippedData, EveryFileCoversItsSpaceAtItsGuarantee)
{
    int files = 0;
    for (int T = 0; T <= 13; ++T)
        for (int D = 0; T + D <= 13; ++D)
            for (int g = 10; g <= 12; ++g) {
                if (T + D == 0)
                    continue;
                char key[16];
                std::snprintf(key, sizeof key, "%.2dT%.2dD%d", T, D, g);
                std::ifstream in(std::string(COVERGEN_DATA_DIR) + "/" + key, std::ios::binary);
                ASSERT_TRUE(in) << key;
                const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                                       std::istreambuf_iterator<char>());
                ASSERT_EQ(bytes.size() % 4, 0u) << key;
                const int n = T + D;
                std::vector<uint32_t> stride(n);
                uint32_t size = 1;
                for (int p = 0; p < n; ++p) {
                    stride[p] = size;
                    size *= p < T ? 3 : 2;
                }
                std::vector<uint8_t> dist(size, 255);
                std::vector<uint32_t> queue;
                for (size_t i = 0; i < bytes.size(); i += 4) {
                    const uint32_t rec = uint32_t(bytes[i]) | uint32_t(bytes[i + 1]) << 8 |
                                         uint32_t(bytes[i + 2]) << 16 | uint32_t(bytes[i + 3]) << 24;
                    ASSERT_EQ(n < 16 ? rec >> (2 * n) : 0u, 0u) << key << ": bits past the space";
                    uint32_t x = 0;
                    for (int p = 0; p < n; ++p) {
                        const bool nFlag = rec >> (2 * p + 1) & 1, twoFlag = rec >> (2 * p) & 1;
                        ASSERT_FALSE(nFlag && twoFlag) << key;
                        ASSERT_FALSE(p >= T && twoFlag) << key;
                        x += stride[p] * (nFlag ? 1 : twoFlag ? 2 : 0);
                    }
                    ASSERT_EQ(dist[x], 255) << key << ": repeated record " << rec;
                    dist[x] = 0;
                    queue.push_back(x);
                }
                for (size_t h = 0; h < queue.size(); ++h) {
                    const uint32_t x = queue[h];
                    for (int p = 0; p < n; ++p) {
                        const uint32_t base = p < T ? 3 : 2;
                        const uint32_t digit = x / stride[p] % base;
                        for (uint32_t v = 0; v < base; ++v) {
                            const uint32_t y = x + (v - digit) * stride[p];
                            if (v != digit && dist[y] == 255) {
                                dist[y] = static_cast<uint8_t>(dist[x] + 1);
                                queue.push_back(y);
                            }
                        }
                    }
                }
                uint8_t worst = 0;
                for (uint8_t d : dist)
                    worst = std::max(worst, d);
                EXPECT_LE(worst, 13 - g) << key;
                for (const Quoted& q : kQuoted)
                    if (std::string(key) == q.key && q.count != 0) {
                        // A smaller code is padded up to the documented count,
                        // so a file is never below it.
                        EXPECT_GE(bytes.size() / 4, q.count) << key;
                    }
                ++files;
            }
    EXPECT_EQ(files, 312);
}

} // namespace

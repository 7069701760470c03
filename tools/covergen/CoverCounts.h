#pragma once
// How many codewords cover each point of a space, with the uncovered points
// kept in a list: both searches pick an uncovered point at random and move
// words in and out, each in constant time.

#include <cstdint>
#include <vector>

namespace covergen {

class CoverCounts {
public:
    explicit CoverCounts(std::uint32_t size) : cnt_(size, 0), pos_(size)
    {
        unc_.reserve(size);
        for (std::uint32_t x = 0; x < size; ++x) {
            pos_[x] = static_cast<std::int32_t>(x);
            unc_.push_back(x);
        }
    }

    void cover(std::uint32_t y)
    {
        if (cnt_[y]++ == 0) {
            const std::int32_t p = pos_[y];
            const std::uint32_t last = unc_.back();
            unc_[p] = last;
            pos_[last] = p;
            unc_.pop_back();
            pos_[y] = -1;
        }
    }

    void uncover(std::uint32_t y)
    {
        if (--cnt_[y] == 0) {
            pos_[y] = static_cast<std::int32_t>(unc_.size());
            unc_.push_back(y);
        }
    }

    std::uint16_t count(std::uint32_t y) const { return cnt_[y]; }
    const std::vector<std::uint32_t>& uncovered() const { return unc_; }

private:
    std::vector<std::uint16_t> cnt_;
    std::vector<std::int32_t> pos_;
    std::vector<std::uint32_t> unc_;
};

} // namespace covergen

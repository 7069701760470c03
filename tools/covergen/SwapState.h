// What the swap searches keep between moves: how many chosen words cover
// each point, the points left uncovered and their weights, and for every
// chosen word its loss, the weight of the points it alone covers. The
// plain search (SwapCore.h) and the matrix search (MatrixWeights.cpp) keep
// it the same way and differ only in what a word covers: every call that
// needs it takes `members(w, f)`, which calls f(p) once for each point p
// the word w covers.
//
// The sum of the words covering a point names the word covering it alone,
// so a loss is kept up to date in constant time per point.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace covergen {

class SwapState {
public:
    // `points` to cover, with words numbered below `words`.
    SwapState(uint32_t points, uint32_t words)
        : cnt_(points, 0), sum_(points, 0), uncPos_(points, -1), weight_(points, 1), pos_(words, -1),
          tabu_(words, 0)
    {
        for (uint32_t p = 0; p < points; ++p)
            addUncovered(p);
    }

    // A swap: word `in` takes the place of the word at position `out`
    // (out < 0 when no swap is allowed).
    struct Swap {
        uint32_t in = 0;
        int32_t out = -1;
    };

    const std::vector<uint32_t>& words() const { return words_; }
    const std::vector<uint32_t>& uncovered() const { return unc_; }
    uint64_t uncoveredWeight() const { return uncWeight_; }
    bool chosen(uint32_t w) const { return pos_[w] >= 0; }
    bool allowed(uint32_t w, uint64_t move) const { return tabu_[w] <= move; }

    // No word chosen: every point uncovered again (the weights stay).
    void clear()
    {
        for (uint32_t w : words_)
            pos_[w] = -1;
        std::fill(cnt_.begin(), cnt_.end(), 0);
        std::fill(sum_.begin(), sum_.end(), 0);
        for (uint32_t p : unc_)
            uncPos_[p] = -1;
        unc_.clear();
        uncWeight_ = 0;
        words_.clear();
        loss_.clear();
        corr_.clear();
        for (uint32_t p = 0; p < cnt_.size(); ++p)
            addUncovered(p);
    }

    template <class Members>
    void add(uint32_t w, Members&& members)
    {
        const int32_t i = static_cast<int32_t>(words_.size());
        words_.push_back(w);
        loss_.push_back(0);
        corr_.push_back(0);
        pos_[w] = i;
        members(w, [&](uint32_t p) { coverPoint(p, i); });
    }

    // Removes the word at position i; the last word takes its place.
    template <class Members>
    void remove(size_t i, Members&& members)
    {
        const uint32_t u = words_[i];
        members(u, [&](uint32_t p) { uncoverPoint(p, u); });
        pos_[u] = -1;
        const size_t last = words_.size() - 1;
        if (i != last) {
            words_[i] = words_[last];
            loss_[i] = loss_[last];
            pos_[words_[i]] = static_cast<int32_t>(i);
        }
        words_.pop_back();
        loss_.pop_back();
        corr_.pop_back();
    }

    // Word w takes the place of the word at position i, which becomes tabu
    // for a few moves, as does w.
    template <class Members, class Rng>
    void replace(size_t i, uint32_t w, Members&& members, uint64_t move, Rng& rng)
    {
        const uint32_t u = words_[i];
        members(u, [&](uint32_t p) { uncoverPoint(p, u); });
        pos_[u] = -1;
        words_[i] = w;
        pos_[w] = static_cast<int32_t>(i);
        loss_[i] = 0;
        members(w, [&](uint32_t p) { coverPoint(p, static_cast<int32_t>(i)); });
        banAfterSwap(u, w, move, rng);
    }

    // The tabu periods after u left and w came in.
    template <class Rng>
    void banAfterSwap(uint32_t u, uint32_t w, uint64_t move, Rng& rng)
    {
        tabu_[u] = move + 2 + rng() % 4;
        tabu_[w] = move + 1 + rng() % 2;
    }

    // The chosen word i now covers p too (the matrix search grows balls).
    void coverPoint(uint32_t p, int32_t i)
    {
        if (cnt_[p] == 0) {
            removeUncovered(p);
            loss_[i] += weight_[p];
        } else if (cnt_[p] == 1) {
            loss_[pos_[sum_[p]]] -= weight_[p];
        }
        ++cnt_[p];
        sum_[p] += words_[i];
    }

    // The chosen word u no longer covers p.
    void uncoverPoint(uint32_t p, uint32_t u)
    {
        if (cnt_[p] == 1)
            loss_[pos_[u]] -= weight_[p];
        --cnt_[p];
        sum_[p] -= u;
        if (cnt_[p] == 0)
            addUncovered(p);
        else if (cnt_[p] == 1)
            loss_[pos_[sum_[p]]] += weight_[p];
    }

    // The position of a word whose removal uncovers the least weight.
    template <class Rng>
    size_t leastUseful(Rng& rng) const
    {
        size_t bestI = 0, ties = 0;
        for (size_t i = 0; i < words_.size(); ++i) {
            if (loss_[i] < loss_[bestI])
                bestI = i, ties = 1;
            else if (loss_[i] == loss_[bestI] && rng() % ++ties == 0)
                bestI = i;
        }
        return bestI;
    }

    // The swap that uncovers the least weight, among the words that
    // `candidates(consider)` passes to consider(w) and the chosen words
    // allowed to leave at this move; ties are broken at random.
    template <class Candidates, class Members, class Rng>
    Swap bestSwap(Candidates&& candidates, Members&& members, uint64_t move, Rng& rng)
    {
        // The words that would lose least, whatever comes in: a few of them
        // are enough unless the new word overlaps them all.
        lightest_.clear();
        for (size_t i = 0; i < words_.size(); ++i)
            if (allowed(words_[i], move))
                lightest_.push_back(static_cast<int32_t>(i));
        const size_t keep = std::min<size_t>(lightest_.size(), 12);
        std::partial_sort(lightest_.begin(), lightest_.begin() + keep, lightest_.end(),
                          [&](int32_t a, int32_t b) { return loss_[a] < loss_[b]; });
        lightest_.resize(keep);
        Swap best;
        int64_t bestDelta = INT64_MAX;
        size_t ties = 0;
        const auto consider = [&](int64_t delta, uint32_t w, int32_t u) {
            if (delta < bestDelta)
                bestDelta = delta, best = {w, u}, ties = 1;
            else if (delta == bestDelta && rng() % ++ties == 0)
                best = {w, u};
        };
        candidates([&](uint32_t w) {
            int64_t gain = 0;
            touched_.clear();
            members(w, [&](uint32_t p) {
                if (cnt_[p] == 0) {
                    gain += int64_t(weight_[p]);
                } else if (cnt_[p] == 1) {
                    const int32_t i = pos_[sum_[p]];
                    if (corr_[i] == 0)
                        touched_.push_back(i);
                    corr_[i] += weight_[p];
                }
            });
            for (int32_t i : touched_)
                if (allowed(words_[i], move))
                    consider(int64_t(loss_[i]) - int64_t(corr_[i]) - gain, w, i);
            for (int32_t i : lightest_)
                if (corr_[i] == 0)
                    consider(int64_t(loss_[i]) - gain, w, i);
            for (int32_t i : touched_)
                corr_[i] = 0;
        });
        return best;
    }

    // The points still uncovered weigh one more, so the search leaves the
    // plateaus where the same few are always left.
    void bumpWeights()
    {
        for (uint32_t p : unc_)
            ++weight_[p];
        uncWeight_ += unc_.size();
    }

private:
    void addUncovered(uint32_t p)
    {
        uncPos_[p] = static_cast<int32_t>(unc_.size());
        unc_.push_back(p);
        uncWeight_ += weight_[p];
    }

    void removeUncovered(uint32_t p)
    {
        const int32_t i = uncPos_[p];
        unc_[i] = unc_.back();
        uncPos_[unc_[i]] = i;
        unc_.pop_back();
        uncPos_[p] = -1;
        uncWeight_ -= weight_[p];
    }

    std::vector<uint32_t> cnt_;
    std::vector<uint64_t> sum_;     // sum of the words covering each point
    std::vector<int32_t> uncPos_;   // position of a point in unc_, or -1
    std::vector<uint64_t> weight_;  // 1 + the moves the point spent uncovered (when weights are bumped)
    std::vector<int32_t> pos_;      // position of a word in words_, or -1
    std::vector<uint64_t> tabu_;    // move number until which a word may not enter or leave
    std::vector<uint32_t> unc_;
    uint64_t uncWeight_ = 0;        // total weight of the uncovered points
    std::vector<uint32_t> words_;
    std::vector<uint64_t> loss_;    // weight of the points covered by this word alone
    std::vector<uint64_t> corr_;    // scratch: of those, the ones a candidate also covers
    std::vector<int32_t> touched_, lightest_;
};

} // namespace covergen

#include "Tabu.h"

#include "CoverCounts.h"

#include <chrono>
#include <cstdio>
#include <limits>
#include <random>

namespace covergen {

namespace {

class Search {
public:
    Search(const Space& s, int r, const Code& start, const TabuOptions& o)
        : s_(s), r_(r), o_(o), rng_(o.seed), wordAt_(s.size, -1), counts_(s.size)
    {
        for (uint32_t x : start)
            addWord(x);
        start_ = start;
    }

    Code run()
    {
        using Clock = std::chrono::steady_clock;
        const auto t0 = Clock::now();
        Code best = start_;
        uint64_t iter = 0;
        if (o_.restartAfter > 0 && best.size() > 1)
            restart(best.size() - 1);
        else if (counts_.uncovered().empty() && words_.size() > 1)
            dropWord();
        size_t minUnc = counts_.uncovered().size();
        uint64_t lastGain = 0;
        while (true) {
            while (counts_.uncovered().empty()) {
                best = words_;
                if (o_.verbose)
                    std::printf("    cover of %zu words (iteration %llu)\n", best.size(),
                                static_cast<unsigned long long>(iter));
                if (o_.onImproved)
                    o_.onImproved(best);
                if (best.size() <= o_.target || best.size() <= 1)
                    return best;
                dropWord();
                minUnc = counts_.uncovered().size();
                lastGain = iter;
            }
            if ((iter & 255) == 0) {
                const double el = std::chrono::duration<double>(Clock::now() - t0).count();
                if (el > o_.seconds)
                    break;
            }
            ++iter;
            step(iter);
            if (counts_.uncovered().size() < minUnc) {
                minUnc = counts_.uncovered().size();
                lastGain = iter;
            }
            if (o_.restartAfter > 0 && iter - lastGain > o_.restartAfter) {
                if (o_.verbose)
                    std::printf("    restart at iteration %llu, best %zu uncovered with %zu words\n",
                                static_cast<unsigned long long>(iter), minUnc, words_.size());
                restart(best.size() - 1);
                minUnc = counts_.uncovered().size();
                lastGain = iter;
            }
        }
        return best;
    }

private:
    void cover(uint32_t y) { counts_.cover(y); }
    void uncover(uint32_t y) { counts_.uncover(y); }

    void addWord(uint32_t x)
    {
        wordAt_[x] = static_cast<int32_t>(words_.size());
        words_.push_back(x);
        tabu_.resize(words_.size() * kMatches, 0);
        forBall(s_, x, r_, [&](uint32_t y) { cover(y); });
    }

    void moveWord(int k, uint32_t to)
    {
        const uint32_t from = words_[k];
        forBall(s_, from, r_, [&](uint32_t y) { uncover(y); });
        wordAt_[from] = -1;
        words_[k] = to;
        wordAt_[to] = k;
        forBall(s_, to, r_, [&](uint32_t y) { cover(y); });
    }

    // Replaces the words by `count` random distinct points: a fresh start
    // escapes the traps of a structured code and of a stagnating search.
    void restart(size_t count)
    {
        for (uint32_t x : words_) {
            forBall(s_, x, r_, [&](uint32_t y) { uncover(y); });
            wordAt_[x] = -1;
        }
        words_.clear();
        tabu_.assign(0, 0);
        while (words_.size() < count) {
            const uint32_t x = static_cast<uint32_t>(rng_() % s_.size);
            if (wordAt_[x] < 0)
                addWord(x);
        }
    }

    void dropWord()
    {
        // The word whose removal uncovers the fewest points.
        size_t bestK = 0;
        uint64_t bestLoss = ~uint64_t(0);
        for (size_t k = 0; k < words_.size(); ++k) {
            uint64_t loss = 0;
            forBall(s_, words_[k], r_, [&](uint32_t y) { loss += counts_.count(y) == 1; });
            if (loss < bestLoss || (loss == bestLoss && rng_() % 2)) {
                bestLoss = loss;
                bestK = k;
            }
        }
        const uint32_t x = words_[bestK];
        forBall(s_, x, r_, [&](uint32_t y) { uncover(y); });
        const uint32_t last = words_.back();
        words_[bestK] = last;
        wordAt_[last] = static_cast<int32_t>(bestK);
        wordAt_[x] = -1;
        words_.pop_back();
        if (last != x)
            for (int i = 0; i < kMatches; ++i)
                tabu_[bestK * kMatches + i] = tabu_[words_.size() * kMatches + i];
        tabu_.resize(words_.size() * kMatches);
    }

    void step(uint64_t iter)
    {
        const uint32_t p = counts_.uncovered()[rng_() % counts_.uncovered().size()];
        uint8_t dp[kMatches];
        s_.digits(p, dp);
        long bestScore = std::numeric_limits<long>::min();
        int bestK = -1;
        uint32_t bestTo = 0;
        int bestI = 0;
        int ties = 0;
        int fallbackK = -1;
        uint32_t fallbackTo = 0;
        int fallbackI = 0;
        forSphere(s_, dp, p, r_ + 1, 0, -1, [&](uint32_t c) {
            const int k = wordAt_[c];
            if (k < 0)
                return;
            uint8_t dc[kMatches];
            s_.digits(c, dc);
            for (int i = 0; i < s_.n; ++i) {
                if (dc[i] == dp[i])
                    continue;
                const uint32_t to = static_cast<uint32_t>(c + (int64_t(dp[i]) - dc[i]) * s_.stride[i]);
                if (tabu_[size_t(k) * kMatches + i] > iter) {
                    fallbackK = k, fallbackTo = to, fallbackI = i;
                    continue;
                }
                long loss = 0, gain = 0;
                forSphere(s_, dc, c, r_, 0, i, [&](uint32_t y) { loss += counts_.count(y) == 1; });
                uint8_t dt[kMatches];
                for (int j = 0; j < s_.n; ++j)
                    dt[j] = dc[j];
                dt[i] = dp[i];
                forSphere(s_, dt, to, r_, 0, i, [&](uint32_t y) { gain += counts_.count(y) == 0; });
                const long score = gain - loss;
                if (score > bestScore) {
                    bestScore = score;
                    bestK = k, bestTo = to, bestI = i;
                    ties = 1;
                } else if (score == bestScore && rng_() % ++ties == 0) {
                    bestK = k, bestTo = to, bestI = i;
                }
            }
        });
        if (bestK < 0) {
            if (fallbackK < 0)
                return;
            bestK = fallbackK, bestTo = fallbackTo, bestI = fallbackI;
        }
        moveWord(bestK, bestTo);
        tabu_[size_t(bestK) * kMatches + bestI] = iter + o_.tabuLength;
    }

    const Space& s_;
    int r_;
    const TabuOptions& o_;
    std::mt19937_64 rng_;
    Code words_;
    std::vector<int32_t> wordAt_;
    CoverCounts counts_;
    std::vector<uint64_t> tabu_;
    Code start_;
};

} // namespace

Code tabuShrink(const Space& s, int r, const Code& start, const TabuOptions& options)
{
    Search search(s, r, start, options);
    return search.run();
}

} // namespace covergen

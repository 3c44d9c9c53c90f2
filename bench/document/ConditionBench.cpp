// SPDX-License-Identifier: MIT
// Times the conditions that cost the most per comment: a regular expression that backtracks
// exponentially in a backtracking engine, on longer and longer messages, and the regular
// expression, length and repeat merging steps over many generated comments.
// Usage: condition_bench [comments] (default 1000000).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "bench/LoadAverage.h"
#include "document/FixedText.h"
#include "document/QueryMatcher.h"
#include "document/StepFilter.h"

namespace {

template <class F>
double Time(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// n comments with play times 0..600 s and texts drawn from a few spam-like phrases, so that
// repeats are common.
std::vector<SubItem> MakeComments(int n) {
    static const char16_t* const phrases[] = {
        u"wwwww", u"前方高能", u"ｗｗｗ", u"草", u"哈哈哈哈哈哈", u"来了来了", u"这是什么神仙操作"};
    std::mt19937 random(7);
    std::vector<SubItem> subs(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        subs[i].playTime = FixedText(std::uniform_real_distribution<double>(0, 600)(random), 2);
        subs[i].message = phrases[random() % std::size(phrases)];
    }
    return subs;
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000000;
    std::printf("load average: %s\n", LoadAverage().c_str());

    // (a+)+$ on "aaa...ab": a backtracking engine needs about 2^n steps; RE2 stays linear.
    CString problem;
    const std::optional<QueryMatcher> trap =
        QueryMatcher::Make(QueryCondition::MatchesRegex, u"(a+)+$", problem);
    for (int length : {30, 1000, 100000, 1000000}) {
        SubItem sub;
        sub.message = CString(std::u16string(static_cast<size_t>(length), u'a') + u"b");
        bool matched = true;
        const double seconds = Time([&] { matched = trap->Matches(sub); });
        std::printf("(a+)+$ on %7d letters: %8.3f ms (matched: %s)\n", length, seconds * 1000,
                    matched ? "yes" : "no");
    }

    const std::vector<SubItem> subs = MakeComments(count);
    const std::pair<const char*, QueryStep> steps[] = {
        {"regex ^[wｗ]{3,}$", QueryStep::Condition(QueryCondition::MatchesRegex, u"^[wｗ]{3,}$")},
        {"longer-than 3", QueryStep::Condition(QueryCondition::LongerThan, u"3")},
        {"contains 高能", QueryStep::Condition(QueryCondition::Contains, u"高能")},
        {"merge-repeats 10", QueryStep::MergeRepeats(10, false)},
        {"merge-repeats 10 loose", QueryStep::MergeRepeats(10, true)},
    };
    for (const auto& [name, step] : steps) {
        const std::optional<StepFilter> filter = StepFilter::Make(step, problem);
        std::vector<int> indices(subs.size());
        for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(i);
        const double seconds = Time([&] { filter->Apply(subs, indices); });
        std::printf("%-24s on %d comments: %8.1f ms, %zu kept\n", name, count, seconds * 1000,
                    indices.size());
    }
    return 0;
}

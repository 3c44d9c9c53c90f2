// SPDX-License-Identifier: MIT
#include "subtitles/RecordKind.h"

namespace {

constexpr RecordKindRule kRules[] = {
    {RecordKind::Site, 1.0, false},
    {RecordKind::Niconico, 0.01, true},
    {RecordKind::NiconicoInSeconds, 1.0, true},
};

}  // namespace

const RecordKindRule& RuleOf(RecordKind kind) {
    for (const RecordKindRule& rule : kRules)
        if (rule.kind == kind) return rule;
    return kRules[0];
}

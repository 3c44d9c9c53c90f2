// SPDX-License-Identifier: MIT
#include "tools/splicer/InputFile.h"

#include <string>
#include <vector>

#include "messages/Translate.h"
#include "platform/SystemPath.h"

InputFile::InputFile(Console& console) : m_console(console), m_window(console.Progress()) {
    m_doc.SetWindow(&m_window);
}

InputState InputFile::Load(const CString& path, bool allowPartial) {
    return Load(std::vector<CString>{path}, allowPartial);
}

InputState InputFile::Load(const std::vector<CString>& paths, bool allowPartial) {
    m_outcome = LoadOutcome();
    m_doc.m_strOpenPath = paths.front();
    m_doc.m_MoreOpenPaths.assign(paths.begin() + 1, paths.end());
    m_doc.LoadSubs(m_outcome);
    return JudgeInput(paths.front(), m_outcome, allowPartial, m_console);
}

namespace {

// "元素 a、b；属性 c" for the names of the elements and attributes a file had beyond the writers'.
std::string UnwritableNames(const SplicerReadResult& read) {
    const auto joined = [](const char* kind, const std::vector<CString>& names) {
        std::string text;
        for (const CString& name : names)
            text += (text.empty() ? TrUtf8(kind) + std::string(" ") : TrUtf8("、")) + name.ToUtf8();
        return text;
    };
    const std::string elements = joined(N_("元素"), read.unwritableElements);
    const std::string attributes = joined(N_("属性"), read.unwritableAttributes);
    if (elements.empty() || attributes.empty()) return elements + attributes;
    return elements + TrUtf8("；") + attributes;
}

// Once per file: comments that hold data the writers have no place for lose it when written.
void WarnOfUnwritableData(const CString& path, const LoadOutcome& outcome, Console& console) {
    const SplicerReadResult& read = outcome.read;
    if (read.unwritable == 0) return;
    console.Warning(
        CString::FromUtf8(PathForDisplay(path).ToUtf8() + TrUtf8("：") +
                          TrFormat("%s 条弹幕带有无法写出的数据：%s",
                                   {std::to_string(read.unwritable), UnwritableNames(read)})));
}

}  // namespace

InputState JudgeInput(const CString& path, const LoadOutcome& outcome, bool allowPartial,
                      Console& console) {
    WarnOfUnwritableData(path, outcome, console);
    const FileProblem problem = DescribeLoadProblem(path, outcome);
    if (problem.IsEmpty()) return InputState::Usable;
    if (problem.icon == MB_ICONERROR) {
        console.Error(problem.text);
        return InputState::Unreadable;
    }
    // A warning with records is a file that broke off; without records, an empty one.
    if (outcome.count > 0 && !allowPartial) {
        console.Error(problem.text + Tr(u"加上 --allow-partial 可照样使用已读到的弹幕。"));
        return InputState::BrokeOff;
    }
    console.Warning(problem.text);
    return InputState::Usable;
}

#include "tools/splicer/InputFile.h"

#include "messages/Translate.h"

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

InputState JudgeInput(const CString& path, const LoadOutcome& outcome, bool allowPartial,
                      Console& console) {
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

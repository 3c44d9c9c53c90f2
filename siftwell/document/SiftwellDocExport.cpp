// SPDX-License-Identifier: MIT
// Writing the ticked comments as a subtitle file.
#include <algorithm>

#include "document/ProgressScope.h"
#include "document/SiftwellDoc.h"
#include "splicer/SplicerFormats.h"
#include "subtitles/AssConverter.h"

void CSiftwellDoc::AddTickedTo(CAssConverter& converter) const {
    const RecordKind kind = SplicerRecordsOf(m_OpenFormat) == SplicerFormat::Niconico
                                ? RecordKind::NiconicoInSeconds
                                : RecordKind::Site;
    converter.Reserve(m_AllSubs.size());
    for (const SubItem& sub : m_AllSubs)
        if (sub.ticked != 0) converter.AddRecord(sub, kind);
}

bool CSiftwellDoc::ExportSubtitles(const CString& path, const SubtitleSettings& settings,
                                   LayoutCounts& counts) {
    CAssConverter converter(settings);
    AddTickedTo(converter);
    AssWriteResult result;
    int status = 0;
    {
        ProgressScope progress(m_pWindow, false);
        progress.Show(u"正在写出字幕文件", 0, 0);
        status = converter.WriteToFile(path, result);
    }
    counts = converter.Counts();
    if (status == 0) return true;
    ReportProblem(DescribeAssWriteFailure(path, result), MB_ICONERROR);
    return false;
}

CString CSiftwellDoc::SubtitlePathFor(const CString& openPath) {
    if (openPath.IsEmpty()) return CString(u"untitled.ass");
    const int slash = std::max(openPath.ReverseFind(u'/'), openPath.ReverseFind(u'\\'));
    const int dot = openPath.ReverseFind(u'.');
    const CString stem = dot > slash + 1 ? openPath.Left(dot) : openPath;
    return stem + CString(u".ass");
}

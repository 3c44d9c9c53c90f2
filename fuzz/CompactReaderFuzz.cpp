// SPDX-License-Identifier: MIT
// The compact reader on any bytes. A readable file always gives 0 with one extra per record,
// and what the reader took (records with their flags, extras, head elements) survives being
// written in the compact format and read again, as a save of a loaded file does; the writer
// refuses only head names without markup that XML namespaces cannot hold.
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzFile.h"
#include "platform/HResult.h"
#include "platform/XmlName.h"
#include "splicer/Splicer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SetTraceEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const FuzzFile input("compact_reader");
    static const FuzzFile saved("compact_reader_saved");
    input.Write(data, size);

    CCompactSplicer splicer;
    SplicerReadResult result;
    if (splicer.OpenSourceXml(input.Path(), result) != 0 || result.notOpened) std::abort();
    if (splicer.m_SourceExtras.size() != splicer.m_SourceSubs.size()) std::abort();

    // A head kept as markup is written as it stands. One without markup whose name is no
    // namespace name (such as "a:b:c", whose local name "b:c" holds a colon) cannot be
    // written, and only that is refused.
    bool writable = true;
    for (const CompactHead& head : splicer.m_Heads)
        writable = writable && (!head.markup.IsEmpty() || IsXmlNcName(head.name.GetString()));
    SplicerWriteResult written;
    if (!writable) {
        if (splicer.WriteToFile(saved.Path(), written) != -1 || written.status != E_INVALIDARG)
            std::abort();
        return 0;
    }
    if (splicer.WriteToFile(saved.Path(), written) != 0) std::abort();
    CCompactSplicer again;
    if (again.OpenSourceXml(saved.Path(), result) != 0 || result.status != 0) std::abort();
    if (again.m_SourceSubs.size() != splicer.m_SourceSubs.size()) std::abort();
    for (size_t i = 0; i < splicer.m_SourceSubs.size(); ++i) {
        const ZobexSubEx& written = splicer.m_SourceSubs[i];
        const ZobexSubEx& read = again.m_SourceSubs[i];
        if (!(written == read) || (written.isCData != 0) != (read.isCData != 0)) std::abort();
        if (splicer.m_SourceExtras[i].rest != again.m_SourceExtras[i].rest) std::abort();
    }
    if (again.m_Heads.size() != splicer.m_Heads.size()) std::abort();
    for (size_t i = 0; i < splicer.m_Heads.size(); ++i) {
        if (splicer.m_Heads[i].name != again.m_Heads[i].name ||
            splicer.m_Heads[i].text != again.m_Heads[i].text)
            std::abort();
    }
    return 0;
}

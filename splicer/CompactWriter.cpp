// The compact writer: an i element holding the head elements and then one d element per
// record, whose p attribute packs the record's five fields and the extra's rest.
#include "splicer/CommentWriter.h"

namespace {

class CompactWriter final : public CommentWriter {
public:
    explicit CompactWriter(const CCompactSplicer& splicer) : m_splicer(splicer) {}

protected:
    HRESULT WriteRoot() override {
        HRESULT hr = StartCompactRoot();
        for (size_t i = 0; i < m_splicer.m_Heads.size() && SUCCEEDED(hr); ++i)
            hr = WriteCompactHead(m_splicer.m_Heads[i]);
        const std::vector<ZobexSubEx>& subs = m_splicer.m_SourceSubs;
        const std::vector<CompactExtra>& extras = m_splicer.m_SourceExtras;
        const CompactExtra byDefault;
        for (size_t i = 0; i < subs.size() && SUCCEEDED(hr); ++i)
            hr = WriteCompactComment(subs[i], i < extras.size() ? extras[i] : byDefault);
        // The root is closed by the end of the document.
        return hr;
    }

private:
    const CCompactSplicer& m_splicer;
};

}  // namespace

HRESULT CommentWriter::WriteCompactHead(const CompactHead& head) {
    if (head.name.ContainsNul()) return Checked(XML_E_INVALIDCHAR, u"WriteStartElement");
    return WriteTextElement(head.name.GetString(), head.text);
}

HRESULT CommentWriter::WriteCompactComment(const ZobexSubEx& sub, const CompactExtra& extra) {
    // p is put together in m_p. A comma inside one of the five fields, or a rest that does not
    // start with one, would shift the fields when p is read back.
    const CString* const fields[] = {&sub.playTime, &sub.style.mode, &sub.style.fontsize,
                                     &sub.style.color, &sub.times};
    std::u16string& p = m_p.str();
    p.clear();
    for (const CString* field : fields) {
        if (field->str().find(u',') != std::u16string::npos)
            return Checked(E_INVALIDARG, u"WriteString");
        if (field != fields[0]) p += u',';
        p += field->str();
    }
    const std::u16string& rest = extra.rest.str();
    if (!rest.empty() && rest.front() != u',') return Checked(E_INVALIDARG, u"WriteString");
    p += rest;
    HRESULT hr = StartElement(u"d");
    if (SUCCEEDED(hr)) hr = WriteAttribute(u"p", m_p);
    if (SUCCEEDED(hr)) hr = WriteText(sub.message, sub.isCData != 0);
    if (SUCCEEDED(hr)) hr = EndElement();
    return hr;
}

int CCompactSplicer::WriteToFile(CString path) {
    SplicerWriteResult result;
    return WriteToFile(std::move(path), result);
}

int CCompactSplicer::WriteToFile(CString path, SplicerWriteResult& result) {
    CompactWriter writer(*this);
    return writer.Write(std::move(path), result);
}

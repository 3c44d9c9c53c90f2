// SPDX-License-Identifier: MIT
// The compact writer: an i element holding one d element per record, whose p attribute packs
// the record's five fields and the extra's rest, and the heads, each where it stood among the
// comments.
#include <algorithm>
#include <string_view>

#include "splicer/CommentWriter.h"

namespace {

class CompactWriter final : public CommentWriter {
public:
    explicit CompactWriter(const CCompactSplicer& splicer) : m_splicer(splicer) {}

protected:
    HRESULT WriteRoot() override {
        HRESULT hr = StartCompactRoot();
        const std::vector<CompactHead>& heads = m_splicer.m_Heads;
        const std::vector<ZobexSubEx>& subs = m_splicer.m_SourceSubs;
        const std::vector<CompactExtra>& extras = m_splicer.m_SourceExtras;
        const CompactExtra byDefault;
        size_t head = 0;
        for (size_t i = 0; i < subs.size() && SUCCEEDED(hr); ++i) {
            for (; head < heads.size() && heads[head].commentsBefore <= i && SUCCEEDED(hr); ++head)
                hr = WriteCompactHead(heads[head]);
            if (SUCCEEDED(hr))
                hr = WriteCompactComment(subs[i], i < extras.size() ? extras[i] : byDefault);
        }
        for (; head < heads.size() && SUCCEEDED(hr); ++head) hr = WriteCompactHead(heads[head]);
        // The root is closed by the end of the document.
        return hr;
    }

private:
    const CCompactSplicer& m_splicer;
};

}  // namespace

HRESULT CommentWriter::WriteCompactHead(const CompactHead& head) {
    if (!head.markup.IsEmpty()) {
        if (head.markup.ContainsNul()) return Checked(XML_E_INVALIDCHAR, u"WriteRaw");
        return Checked(m_writer->WriteRaw(head.markup.GetString()), u"WriteRaw");
    }
    if (head.name.ContainsNul()) return Checked(XML_E_INVALIDCHAR, u"WriteStartElement");
    return WriteTextElement(head.name.GetString(), head.text);
}

// Writes the extra's attributes after p: a name with a prefix as prefix and local name, since
// the writer takes them apart. p itself, or a name twice, would make the element malformed.
HRESULT CommentWriter::WriteExtraAttributes(const CompactExtra& extra) {
    HRESULT hr = S_OK;
    std::vector<std::u16string_view> written;
    extra.ForEachAttribute([&](std::u16string_view name, std::u16string_view value) {
        if (FAILED(hr)) return;
        if (name == u"p" || std::find(written.begin(), written.end(), name) != written.end()) {
            hr = Checked(E_INVALIDARG, u"WriteAttributeString");
            return;
        }
        written.push_back(name);
        const std::size_t colon = name.find(u':');
        std::u16string& prefix = m_prefix.str();
        std::u16string& local = m_local.str();
        prefix.assign(colon == std::u16string_view::npos ? std::u16string_view()
                                                         : name.substr(0, colon));
        local.assign(colon == std::u16string_view::npos ? name : name.substr(colon + 1));
        m_value.str().assign(value);
        hr = Checked(m_writer->WriteAttributeString(prefix.empty() ? nullptr : prefix.c_str(),
                                                    local.c_str(), nullptr, m_value.GetString()),
                     u"WriteAttributeString");
    });
    return hr;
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
    if (SUCCEEDED(hr) && !extra.attributes.IsEmpty()) hr = WriteExtraAttributes(extra);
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

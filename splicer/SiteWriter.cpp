// SPDX-License-Identifier: MIT
// The site-format writer: m_SourceSubs as an information element of data elements.
#include "splicer/CommentWriter.h"

namespace {

class SiteWriter final : public CommentWriter {
public:
    explicit SiteWriter(const std::vector<ZobexSubEx>& subs) : m_subs(subs) {}

protected:
    HRESULT WriteRoot() override {
        HRESULT hr = StartSiteRoot();
        for (size_t i = 0; i < m_subs.size() && SUCCEEDED(hr); ++i)
            hr = WriteSiteComment(m_subs[i]);
        // The root is closed by the end of the document.
        return hr;
    }

private:
    const std::vector<ZobexSubEx>& m_subs;
};

}  // namespace

HRESULT CommentWriter::WriteSiteComment(const ZobexSubEx& sub) {
    HRESULT hr = StartElement(u"data");
    if (SUCCEEDED(hr)) hr = WriteTextElement(u"playTime", sub.playTime);
    if (SUCCEEDED(hr)) hr = StartElement(u"message");
    if (SUCCEEDED(hr)) hr = WriteAttribute(u"fontsize", sub.style.fontsize);
    if (SUCCEEDED(hr)) hr = WriteAttribute(u"color", sub.style.color);
    if (SUCCEEDED(hr)) hr = WriteAttribute(u"mode", sub.style.mode);
    if (SUCCEEDED(hr)) hr = WriteText(sub.message, sub.isCData != 0);
    if (SUCCEEDED(hr)) hr = EndElement();
    if (SUCCEEDED(hr)) hr = WriteTextElement(u"times", sub.times);
    if (SUCCEEDED(hr)) hr = EndElement();
    return hr;
}

int CSplicer::WriteToFile(CString path) {
    SplicerWriteResult result;
    return WriteToFile(std::move(path), result);
}

int CSplicer::WriteToFile(CString path, SplicerWriteResult& result) {
    SiteWriter writer(m_SourceSubs);
    return writer.Write(std::move(path), result);
}

// SPDX-License-Identifier: MIT
// Writing a comment file whose comments arrive one at a time, in the site or compact format,
// exactly as the writers of whole sets write them.
#include <functional>

#include "splicer/CommentWriter.h"

namespace {

class StreamWriter final : public CommentWriter, public SplicerCommentOutput {
public:
    explicit StreamWriter(const std::function<bool(SplicerCommentOutput&)>& produce)
        : m_produce(produce) {}

    bool Begin(SplicerFormat format) override {
        if (m_format != SplicerFormat::Unknown || FAILED(m_failure)) return Refuse(E_UNEXPECTED);
        if (format == SplicerFormat::Compact) {
            m_format = format;
            return Check(StartCompactRoot());
        }
        if (format != SplicerFormat::Site) return Refuse(E_INVALIDARG);
        m_format = format;
        return Check(StartSiteRoot());
    }
    bool Head(const CompactHead& head) override {
        if (m_format == SplicerFormat::Unknown) return Refuse(E_UNEXPECTED);
        if (FAILED(m_failure)) return false;
        return m_format != SplicerFormat::Compact || Check(WriteCompactHead(head));
    }
    bool Comment(const ZobexSubEx& sub, const CompactExtra& extra) override {
        if (m_format == SplicerFormat::Unknown) return Refuse(E_UNEXPECTED);
        if (FAILED(m_failure)) return false;
        return Check(m_format == SplicerFormat::Compact ? WriteCompactComment(sub, extra)
                                                        : WriteSiteComment(sub));
    }

protected:
    // A producer that gives up, or never names the format, leaves no file.
    HRESULT WriteRoot() override {
        const bool complete = m_produce(*this);
        if (FAILED(m_failure)) return m_failure;
        if (!complete) return SPLICER_E_STOPPED;
        return m_format == SplicerFormat::Unknown ? E_UNEXPECTED : S_OK;
    }

private:
    bool Check(HRESULT hr) {
        if (FAILED(hr)) m_failure = hr;
        return SUCCEEDED(hr);
    }
    bool Refuse(HRESULT hr) {
        if (SUCCEEDED(m_failure)) m_failure = hr;
        return false;
    }

    const std::function<bool(SplicerCommentOutput&)>& m_produce;
    SplicerFormat m_format = SplicerFormat::Unknown;
    HRESULT m_failure = S_OK;
};

}  // namespace

SplicerCommentOutput::~SplicerCommentOutput() = default;

int WriteCommentStream(CString path, const std::function<bool(SplicerCommentOutput&)>& produce,
                       SplicerWriteResult& result) {
    StreamWriter writer(produce);
    return writer.Write(std::move(path), result);
}

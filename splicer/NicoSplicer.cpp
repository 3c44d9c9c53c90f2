// SPDX-License-Identifier: MIT
#include "splicer/Splicer.h"

CNicoSplicer::CNicoSplicer() = default;
CNicoSplicer::CNicoSplicer(const CNicoSplicer& other) = default;
CNicoSplicer& CNicoSplicer::operator=(const CNicoSplicer& other) = default;
CNicoSplicer::~CNicoSplicer() = default;

long CNicoSplicer::OpenSourceXml(CString path) {
    m_SourceSubs.clear();
    return OpenXml(std::move(path), m_SourceSubs, nullptr, SplicerReadOptions());
}

long CNicoSplicer::OpenSourceXml(CString path, SplicerReadResult& result,
                                 const SplicerReadOptions& options) {
    m_SourceSubs.clear();
    return OpenXml(std::move(path), m_SourceSubs, &result, options);
}

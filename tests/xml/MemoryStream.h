// SPDX-License-Identifier: MIT
// An in-memory IStream for the XML tests: reads from a string in pieces of a chosen size,
// collects what is written, and fails on request.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/ComBase.h"

class MemoryStream final : public IStream {
public:
    explicit MemoryStream(std::string content = {}, std::uint32_t piece = 1u << 30)
        : m_content(std::move(content)), m_piece(piece) {}

    // Reads fail with result once this many bytes were read.
    void FailReadsAfter(std::size_t bytes, HRESULT result) {
        m_readLimit = bytes;
        m_readFailure = result;
    }
    // Writes fail with result once this many bytes were written.
    void FailWritesAfter(std::size_t bytes, HRESULT result) {
        m_writeLimit = bytes;
        m_writeFailure = result;
    }
    const std::string& Written() const { return m_written; }
    int WriteCalls() const { return m_writeCalls; }
    std::uint32_t References() const { return m_references; }

    HRESULT QueryInterface(REFIID iid, void** out) override {
        if (!(iid == IID_IUnknown || iid == IID_ISequentialStream || iid == IID_IStream)) {
            return E_NOINTERFACE;
        }
        AddRef();
        *out = this;
        return S_OK;
    }
    std::uint32_t AddRef() override { return ++m_references; }
    // The test owns the object; the count only shows that references are balanced.
    std::uint32_t Release() override { return --m_references; }

    HRESULT Read(void* buffer, std::uint32_t count, std::uint32_t* bytesRead) override {
        if (m_position >= m_readLimit) return m_readFailure;
        std::size_t n = std::min<std::size_t>({count, m_piece, m_content.size() - m_position});
        n = std::min(n, m_readLimit - m_position);
        std::memcpy(buffer, m_content.data() + m_position, n);
        m_position += n;
        *bytesRead = static_cast<std::uint32_t>(n);
        return S_OK;
    }
    HRESULT Write(const void* buffer, std::uint32_t count, std::uint32_t* bytesWritten) override {
        ++m_writeCalls;
        if (m_written.size() + count > m_writeLimit) return m_writeFailure;
        m_written.append(static_cast<const char*>(buffer), count);
        *bytesWritten = count;
        return S_OK;
    }
    HRESULT Seek(std::int64_t, std::uint32_t, std::uint64_t*) override { return E_NOTIMPL; }
    HRESULT SetSize(std::uint64_t) override { return E_NOTIMPL; }
    HRESULT CopyTo(IStream*, std::uint64_t, std::uint64_t*, std::uint64_t*) override {
        return E_NOTIMPL;
    }
    HRESULT Commit(std::uint32_t) override { return E_NOTIMPL; }
    HRESULT Revert() override { return E_NOTIMPL; }
    HRESULT LockRegion(std::uint64_t, std::uint64_t, std::uint32_t) override { return E_NOTIMPL; }
    HRESULT UnlockRegion(std::uint64_t, std::uint64_t, std::uint32_t) override { return E_NOTIMPL; }
    HRESULT Stat(STATSTG*, std::uint32_t) override { return E_NOTIMPL; }
    HRESULT Clone(IStream**) override { return E_NOTIMPL; }

private:
    std::string m_content;
    std::size_t m_piece;
    std::size_t m_position = 0;
    std::size_t m_readLimit = static_cast<std::size_t>(-1);
    HRESULT m_readFailure = S_OK;
    std::size_t m_writeLimit = static_cast<std::size_t>(-1);
    HRESULT m_writeFailure = S_OK;
    std::string m_written;
    int m_writeCalls = 0;
    std::uint32_t m_references = 1;
};

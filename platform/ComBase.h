// SPDX-License-Identifier: MIT
// Reference-counted interfaces of the stream and XML layers, and a smart pointer for them.
#pragma once

#include <cstdint>
#include <utility>

#include "HResult.h"

// Names an interface for QueryInterface.
struct IID {
    std::uint32_t value;
    friend bool operator==(const IID& a, const IID& b) { return a.value == b.value; }
};
using REFIID = const IID&;

inline constexpr IID IID_IUnknown{0x00000000u};
inline constexpr IID IID_ISequentialStream{0x0c733a30u};
inline constexpr IID IID_IStream{0x0000000cu};
inline constexpr IID IID_IXmlReader{0x7279fc81u};
inline constexpr IID IID_IXmlWriter{0x7279fc88u};

class IUnknown {
public:
    // Stores this object in out and adds a reference when it implements iid, else returns
    // E_NOINTERFACE and leaves out untouched.
    virtual HRESULT QueryInterface(REFIID iid, void** out) = 0;
    // Adds a reference; returns the new count.
    virtual std::uint32_t AddRef() = 0;
    // Drops a reference; returns the new count and frees the object at 0.
    virtual std::uint32_t Release() = 0;

protected:
    virtual ~IUnknown() = default;
};

class ISequentialStream : public IUnknown {
public:
    // Reads up to count bytes; bytesRead receives the number read (0 at the end).
    virtual HRESULT Read(void* buffer, std::uint32_t count, std::uint32_t* bytesRead) = 0;
    // Writes count bytes; bytesWritten receives the number written.
    virtual HRESULT Write(const void* buffer, std::uint32_t count, std::uint32_t* bytesWritten) = 0;
};

// Origins of IStream::Seek.
enum STREAM_SEEK : std::uint32_t { STREAM_SEEK_SET = 0, STREAM_SEEK_CUR = 1, STREAM_SEEK_END = 2 };

// What IStream::Stat reports; FileStream fills only cbSize.
struct STATSTG {
    std::uint32_t type = 0;
    std::uint64_t cbSize = 0;
    std::uint32_t grfMode = 0;
};

class IStream : public ISequentialStream {
public:
    virtual HRESULT Seek(std::int64_t distance, std::uint32_t origin,
                         std::uint64_t* newPosition) = 0;
    virtual HRESULT SetSize(std::uint64_t newSize) = 0;
    virtual HRESULT CopyTo(IStream* target, std::uint64_t count, std::uint64_t* bytesRead,
                           std::uint64_t* bytesWritten) = 0;
    virtual HRESULT Commit(std::uint32_t flags) = 0;
    virtual HRESULT Revert() = 0;
    virtual HRESULT LockRegion(std::uint64_t offset, std::uint64_t count,
                               std::uint32_t lockType) = 0;
    virtual HRESULT UnlockRegion(std::uint64_t offset, std::uint64_t count,
                                 std::uint32_t lockType) = 0;
    virtual HRESULT Stat(STATSTG* statistics, std::uint32_t flags) = 0;
    virtual HRESULT Clone(IStream** clone) = 0;
};

// Owns one reference to an interface and releases it when it goes.
template <class T>
class CComPtr {
public:
    CComPtr() = default;
    // Takes over a reference the caller already holds.
    explicit CComPtr(T* owned) : m_p(owned) {}
    CComPtr(const CComPtr&) = delete;
    CComPtr& operator=(const CComPtr&) = delete;
    CComPtr(CComPtr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    CComPtr& operator=(CComPtr&& other) noexcept {
        if (this != &other) {
            Reset();
            m_p = std::exchange(other.m_p, nullptr);
        }
        return *this;
    }
    ~CComPtr() { Reset(); }

    void Reset() {
        if (m_p) std::exchange(m_p, nullptr)->Release();
    }
    // The address to receive a new reference; releases the one held.
    T** operator&() {
        Reset();
        return &m_p;
    }
    T* operator->() const { return m_p; }
    T* Get() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    T* m_p = nullptr;
};

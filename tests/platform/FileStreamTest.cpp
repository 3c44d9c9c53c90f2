// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "common/FileStream.h"
#include "tests/platform/TempFolder.h"

namespace {

const CString kTenBytes = CString::FromUtf8(TEST_DATA_DIR "/platform/ten_bytes.txt");

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

TEST(HResult, SystemErrorBecomesResultCode) {
    const struct {
        int error;
        std::uint32_t expected;
    } cases[] = {
        {ENOENT, 0x80070002u},
        {EACCES, 0x8007000Du},
        {EISDIR, 0x80070015u},
        {0, 0u},
        {-5, static_cast<std::uint32_t>(-5)},
        {0x12345, 0x80072345u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(static_cast<std::uint32_t>(HResultFromSystemError(c.error)), c.expected);
    }
}

class FileStreamRead : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(FileStream::OpenForRead(kTenBytes, &stream), S_OK); }
    void TearDown() override {
        if (stream) stream->Release();
    }
    std::uint64_t Position() {
        std::uint64_t position = 0;
        EXPECT_EQ(stream->Seek(0, STREAM_SEEK_CUR, &position), S_OK);
        return position;
    }
    FileStream* stream = nullptr;
};

TEST_F(FileStreamRead, QueryInterfaceGivesTheStreamInterfacesOnly) {
    const struct {
        const char* name;
        IID iid;
        HRESULT expected;
    } cases[] = {
        {"IUnknown", IID_IUnknown, S_OK},
        {"IStream", IID_IStream, S_OK},
        {"ISequentialStream", IID_ISequentialStream, S_OK},
        {"IXmlReader", IID_IXmlReader, E_NOINTERFACE},
        {"unknown", IID{0x12345678u}, E_NOINTERFACE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        void* sentinel = &sentinel;
        void* out = sentinel;
        EXPECT_EQ(stream->QueryInterface(c.iid, &out), c.expected);
        if (c.expected == S_OK) {
            EXPECT_EQ(out, static_cast<void*>(stream));
            EXPECT_EQ(stream->Release(), 1u);  // the reference the query added
        } else {
            EXPECT_EQ(out, sentinel);
            EXPECT_EQ(stream->AddRef(), 2u);  // no reference was added
            stream->Release();
        }
    }
}

TEST_F(FileStreamRead, ReleaseAtZeroClosesTheFile) {
    const int fd = stream->Descriptor();
    EXPECT_EQ(stream->AddRef(), 2u);
    EXPECT_EQ(stream->Release(), 1u);
    ASSERT_NE(fcntl(fd, F_GETFD), -1);
    EXPECT_EQ(std::exchange(stream, nullptr)->Release(), 0u);
    errno = 0;
    EXPECT_EQ(fcntl(fd, F_GETFD), -1);
    EXPECT_EQ(errno, EBADF);
}

TEST_F(FileStreamRead, ReadsInPiecesUpToTheEnd) {
    char buffer[32] = {};
    std::uint32_t count = 99;
    EXPECT_EQ(stream->Read(buffer, 4, &count), S_OK);
    EXPECT_EQ(std::string(buffer, count), "0123");
    EXPECT_EQ(stream->Read(buffer, 0, &count), S_OK);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(stream->Read(buffer, sizeof buffer, &count), S_OK);
    EXPECT_EQ(std::string(buffer, count), "456789");
    count = 99;
    EXPECT_EQ(stream->Read(buffer, sizeof buffer, &count), S_OK);
    EXPECT_EQ(count, 0u);
}

TEST_F(FileStreamRead, SeeksFromEachOrigin) {
    const struct {
        std::int64_t distance;
        std::uint32_t origin;
        HRESULT expected;
        std::uint64_t position;  // after the call
    } steps[] = {
        {3, STREAM_SEEK_SET, S_OK, 3},
        {2, STREAM_SEEK_CUR, S_OK, 5},
        {-1, STREAM_SEEK_CUR, S_OK, 4},
        {-1, STREAM_SEEK_END, S_OK, 9},
        {5, STREAM_SEEK_END, S_OK, 15},
        {-20, STREAM_SEEK_SET, HResultFromSystemError(EINVAL), 15},
        {0, 3, STG_E_INVALIDFUNCTION, 15},
        {0, 0xFFFFFFFFu, STG_E_INVALIDFUNCTION, 15},
        {0, STREAM_SEEK_SET, S_OK, 0},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        std::uint64_t position = 777;
        EXPECT_EQ(stream->Seek(steps[i].distance, steps[i].origin, &position), steps[i].expected);
        EXPECT_EQ(position, steps[i].expected == S_OK ? steps[i].position : 777u);
        EXPECT_EQ(Position(), steps[i].position);
    }
    EXPECT_EQ(stream->Seek(7, STREAM_SEEK_SET, nullptr), S_OK);
    EXPECT_EQ(Position(), 7u);
}

TEST_F(FileStreamRead, ReadPastTheEndGivesNothing) {
    ASSERT_EQ(stream->Seek(100, STREAM_SEEK_SET, nullptr), S_OK);
    char buffer[4];
    std::uint32_t count = 99;
    EXPECT_EQ(stream->Read(buffer, sizeof buffer, &count), S_OK);
    EXPECT_EQ(count, 0u);
}

TEST_F(FileStreamRead, StatFillsOnlyTheSize) {
    STATSTG statistics;
    statistics.type = 77;
    statistics.grfMode = 88;
    EXPECT_EQ(stream->Stat(&statistics, 12345), S_OK);
    EXPECT_EQ(statistics.cbSize, 10u);
    EXPECT_EQ(statistics.type, 77u);
    EXPECT_EQ(statistics.grfMode, 88u);
}

TEST_F(FileStreamRead, UnsupportedOperationsSayNotImplemented) {
    IStream* clone = nullptr;
    const struct {
        const char* name;
        std::function<HRESULT()> call;
    } cases[] = {
        {"SetSize", [&] { return stream->SetSize(3); }},
        {"CopyTo", [&] { return stream->CopyTo(stream, 3, nullptr, nullptr); }},
        {"Commit", [&] { return stream->Commit(0); }},
        {"Revert", [&] { return stream->Revert(); }},
        {"LockRegion", [&] { return stream->LockRegion(0, 1, 0); }},
        {"UnlockRegion", [&] { return stream->UnlockRegion(0, 1, 0); }},
        {"Clone", [&] { return stream->Clone(&clone); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call(), E_NOTIMPL);
    }
    EXPECT_EQ(Position(), 0u);
    STATSTG statistics;
    EXPECT_EQ(stream->Stat(&statistics, 0), S_OK);
    EXPECT_EQ(statistics.cbSize, 10u);
}

TEST_F(FileStreamRead, WriteToReadOnlyStreamFails) {
    std::uint32_t written = 99;
    EXPECT_EQ(stream->Write("x", 1, &written), HResultFromSystemError(EBADF));
    EXPECT_EQ(written, 0u);
}

TEST(FileStreamOpen, FailuresGiveTheSystemError) {
    TempFolder folder;
    const struct {
        const char* name;
        std::string path;
        bool forWrite;
        HRESULT expected;
    } cases[] = {
        {"missing file", folder.File("missing.xml"), false, static_cast<HRESULT>(0x80070002u)},
        {"folder", folder.Path().string(), false, HResultFromSystemError(EISDIR)},
        {"missing folder", folder.File("no/such.xml"), false, HResultFromSystemError(ENOENT)},
        {"write in missing folder", folder.File("no/such.xml"), true,
         HResultFromSystemError(ENOENT)},
        {"write over a folder", folder.Path().string(), true, HResultFromSystemError(EISDIR)},
        {"NUL in the path", folder.File("a") + std::string(1, '\0') + "b", true,
         HResultFromSystemError(ENOENT)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FileStream* stream = reinterpret_cast<FileStream*>(16);
        const CString path = CString::FromUtf8(c.path);
        const HRESULT result = c.forWrite ? FileStream::CreateForWrite(path, &stream)
                                          : FileStream::OpenForRead(path, &stream);
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(stream, nullptr);
    }
    EXPECT_TRUE(folder.Names().empty());
}

TEST(FileStreamWrite, CreatesReplacesAndWrites) {
    TempFolder folder;
    const std::string path = folder.File("\xE5\xBC\xBE.xml");
    std::ofstream(path) << "an older and longer content";
    const mode_t oldMask = umask(022);
    FileStream* stream = nullptr;
    ASSERT_EQ(FileStream::CreateForWrite(CString::FromUtf8(path), &stream), S_OK);
    std::uint32_t written = 99;
    EXPECT_EQ(stream->Write("", 0, &written), S_OK);
    EXPECT_EQ(written, 0u);
    EXPECT_EQ(stream->Write("abc", 3, &written), S_OK);
    EXPECT_EQ(written, 3u);
    char buffer[4];
    std::uint32_t count = 99;
    EXPECT_EQ(stream->Read(buffer, sizeof buffer, &count), HResultFromSystemError(EBADF));
    STATSTG statistics;
    EXPECT_EQ(stream->Stat(&statistics, 0), S_OK);
    EXPECT_EQ(statistics.cbSize, 3u);
    EXPECT_EQ(stream->Sync(), S_OK);
    EXPECT_EQ(stream->Release(), 0u);
    EXPECT_EQ(ReadWhole(path), "abc");

    // A newly created file gets 0666 less the umask.
    const std::string fresh = folder.File("fresh.xml");
    ASSERT_EQ(FileStream::CreateForWrite(CString::FromUtf8(fresh), &stream), S_OK);
    stream->Release();
    umask(oldMask);
    struct stat info;
    ASSERT_EQ(stat(fresh.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST(FileStreamWrite, DeviceFullReportsTheSystemError) {
    FileStream* stream = nullptr;
    ASSERT_EQ(FileStream::CreateForWrite(u"/dev/full", &stream), S_OK);
    std::uint32_t written = 99;
    EXPECT_EQ(stream->Write("abc", 3, &written), HResultFromSystemError(ENOSPC));
    EXPECT_EQ(written, 0u);
    stream->Release();
}

}  // namespace

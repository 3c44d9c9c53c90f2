// SPDX-License-Identifier: MIT
// Uses the installed configuration library as the companion program does: creates the
// settings object with its document, changes settings, writes and reads both files, at their
// fixed place beside this program and at a path of its own.
#include <tunecraft/Tunecraft.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

// The companion program's document; the library only keeps a pointer to it.
class CFetchloreDoc {};

namespace {

int g_failures = 0;

void Check(bool ok, const char* what) {
    if (!ok) {
        std::printf("FAILED: %s\n", what);
        ++g_failures;
    }
}

std::string ProgramFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::printf("usage: consumer SCRATCH_FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    CFetchloreDoc document;

    // The traces are on by default; the caller checks this one line of them.
    CTunecraft missing(&document);
    Check(missing.ReadConfigureXml(CString::FromUtf8(folder + "/missing.cfg")) == -1,
          "a missing file fails");
    std::printf("\n");
    SetTraceEnabled(false);

    CTunecraft config(&document);
    Check(config.GetDocument() == &document, "the document is kept");
    Check(config.m_SavePaths.size() == 1 &&
              config.m_SavePaths[0] == CString::FromUtf8(ProgramFolder()),
          "the default save folder is the program's folder");
    Check(config.m_ServerIP == CString(u"127.0.0.1") && config.m_FontName == CString(u"宋体"),
          "defaults");
    config.m_ServerIP = u"192.168.0.9";
    config.m_FontName = u"黑体";
    config.m_StartFromWidthRate = 0.1234567;
    config.m_MaxDownloadingNum = 5;
    config.AddSaveDir(CString::FromUtf8(folder + "/downloads/"));
    config.m_DefaultSavePathIndex = 1;
    config.m_ColumnWidths[0] = 44;

    // The plain-text file "zobex.conf" beside this program.
    try {
        config.WriteConfigure();
    } catch (const CFileException& error) {
        std::printf("FAILED: WriteConfigure: %s\n", error.what());
        return 1;
    }
    const std::string textFile = ProgramFolder() + "zobex.conf";
    Check(std::filesystem::exists(textFile), "zobex.conf written beside the program");
    CTunecraft fromText(nullptr);
    Check(fromText.ReadConfigure(CString::FromUtf8(textFile)) == 0, "read zobex.conf");
    Check(fromText.m_ServerIP == config.m_ServerIP && fromText.m_FontName == config.m_FontName &&
              fromText.m_MaxDownloadingNum == 5 && fromText.m_ColumnWidths[0] == 44,
          "plain-text values read back");
    Check(fromText.m_StartFromWidthRate == 0.123457, "doubles come back at six decimals");
    Check(fromText.m_SavePaths.size() == 1 && fromText.m_DefaultSavePathIndex == 0,
          "the plain-text file keeps the first save folder");
    std::filesystem::remove(textFile);

    // The XML file, at a path and at its fixed place.
    const CString xmlFile = CString::FromUtf8(folder + "/config.cfg");
    Check(config.WriteConfigureXml(xmlFile) == 0, "write the XML file");
    CTunecraft fromXml(nullptr);
    fromXml.CopyTransConfig(config);
    Check(fromXml.m_FontName == config.m_FontName, "CopyTransConfig");
    Check(fromXml.ReadConfigureXml(xmlFile) == 0, "read the XML file");
    Check(fromXml.m_SavePaths.size() == 2 && fromXml.m_DefaultSavePathIndex == 1 &&
              fromXml.m_ServerIP == config.m_ServerIP && fromXml.m_MaxDownloadingNum == 5,
          "XML values read back");
    Check(fromXml.GetDocument() == nullptr, "reading keeps the reader's document");

    config.WriteConfigureXml();
    const std::string fixedXml = ProgramFolder() + "CurrentConfig.cfg";
    Check(std::filesystem::exists(fixedXml), "CurrentConfig.cfg written beside the program");
    CTunecraft fromFixed(&document);
    Check(fromFixed.ReadConfigureXml() == 0 && fromFixed.m_FontName == config.m_FontName,
          "read CurrentConfig.cfg");
    std::filesystem::remove(fixedXml);

    CTunecraft copy(config);
    copy = fromXml;
    Check(copy.m_SavePaths.size() == 2 && copy.GetDocument() == nullptr, "copies");

    if (g_failures != 0) return 1;
    std::printf("tunecraft consumer: all checks passed\n");
    return 0;
}

// SPDX-License-Identifier: MIT
// The configuration library: the settings of the companion downloader, kept in a plain-text
// file and in an XML file.
#pragma once

#include <vector>

#include "platform/CString.h"
#include "tunecraft/FileException.h"
#include "tunecraft/tunecraft_export.h"

// The companion program's document; the library only stores a pointer to it.
class CFetchloreDoc;

// The whole configuration in memory. The members are part of the interface with the companion
// program, which reads and sets them directly: their order and widths are fixed.
class TUNECRAFT_API CTunecraft {
public:
    // The default configuration, owned by document (any value, null included).
    explicit CTunecraft(CFetchloreDoc* document);
    // A member-wise copy, lists element by element and the document pointer included.
    CTunecraft(const CTunecraft& other);
    // Replaces every member by that of other; assigning an object to itself changes nothing.
    CTunecraft& operator=(const CTunecraft& other);
    // Releases the texts and lists; the document is not touched.
    ~CTunecraft();

    // The document pointer given to the constructor or copied from another object.
    CFetchloreDoc* GetDocument();
    // Appends folder to m_SavePaths as it is (duplicates and empty texts too); the default
    // index keeps its value.
    void AddSaveDir(CString folder);
    // Copies the 26 members of the Translation group from other; returns this object.
    CTunecraft& CopyTransConfig(const CTunecraft& other);

    // Reads the plain-text file at path into the members it carries. 0, or -1 (object
    // unchanged) when the file cannot be opened or its first line is not "1.41", and when
    // memory runs out (the members read before then changed). A read error of the system
    // throws CFileException.
    int ReadConfigure(CString path);
    // Writes the plain-text file "zobex.conf" in the executable folder, replacing it only when
    // all was written: 0. -1 when the file cannot be created, or when a text it carries holds
    // a line break or NUL, which a line cannot hold (nothing is written then). A failed write
    // throws CFileException and leaves any existing file untouched.
    int WriteConfigure();
    // Replaces the whole configuration by the XML file at path, missing keys taking their
    // defaults. 0, or -1 with the object unchanged (file not readable, version not "1.41",
    // memory ran out).
    int ReadConfigureXml(CString path);
    // ReadConfigureXml on "CurrentConfig.cfg" in the executable folder.
    int ReadConfigureXml();
    // Writes the XML file at path, replacing it only when all was written. 0, or -1 with any
    // existing file left untouched.
    int WriteConfigureXml(CString path);
    // WriteConfigureXml on "CurrentConfig.cfg" in the executable folder; the result is dropped.
    void WriteConfigureXml();

    int m_WebPlayerVersion;
    int m_MaxDownloadingNum;
    CString m_ServerIP;
    std::vector<CString> m_SavePaths;
    int m_DefaultSavePathIndex;
    int m_IsDownloadVideo;
    int m_IsRetrieveIECache;
    int m_IsTransNaka;
    int m_IsTransShita;
    int m_IsTransUe;
    int m_IsOnlyNB;
    int m_CanJump;
    int m_TrimEndHalfBlank;
    double m_StartFromWidthRate;
    int m_DefaultVideoWidth;
    int m_DefaultVideoHeight;
    int m_OutputIsUTF8;
    CString m_FontName;
    int m_WordSpacingBig;
    int m_WordSpacingMedium;
    int m_WordSpacingSmall;
    double m_DisplayTimeNaka;
    double m_DisplayTimeStatic;
    int m_LineSpacingBig;
    int m_LineSpacingMedium;
    int m_LineSpacingSmall;
    int m_FontSizeBig;
    int m_FontSizeMedium;
    int m_FontSizeSmall;
    int m_PreDefinedFontSizeBig;
    int m_PreDefinedFontSizeMedium;
    int m_PreDefinedFontSizeSmall;
    int m_IsAutoRepair;
    int m_IsCutH263;
    int m_IsCutFrontBlack;
    std::vector<int> m_ColumnWidths;
    std::vector<CString> m_ColumnNames;
    CFetchloreDoc* m_pDocument;

private:
    int ReadConfigureText(const CString& path);
};

// Switches the trace lines of the libraries in this process on or off (on at start).
extern "C" TUNECRAFT_API void SetTraceEnabled(bool enabled);

// SPDX-License-Identifier: MIT
#include "app/SiftwellApp.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

#include "app/TerminationWatch.h"
#include "document/SiftwellDoc.h"
#include "res/CommandIds.h"
#include "splicer/Splicer.h"
#include "ui/AboutDlg.h"
#include "ui/MainFrame.h"
#include "ui/QtText.h"
#include "ui/UiLanguage.h"
#include "ui/UiText.h"

const char* const CSiftwellApp::RegistryKey = "Local AppWizard-Generated Applications";
const char* const CSiftwellApp::AppName = "Siftwell";

CSiftwellApp::CSiftwellApp() {
    OnCommand(ID_APP_ABOUT, [this](int) { OnAppAbout(); });
    OnCommand(ID_APP_EXIT, [this](int) { m_pMainWnd->close(); });
    for (int i = 0; i < CMainFrame::RecentFileCount; ++i) {
        OnCommand(ID_FILE_MRU_FILE1 + i, [this, i](int) {
            const QStringList& files = m_pRecentFiles->Files();
            if (i < files.size()) OpenDocumentFile(files[i]);
        });
    }
}

CSiftwellApp::~CSiftwellApp() {
    m_pTermination.reset();
    // The frame's view is a view of the document: the frame goes first.
    m_pMainWnd.reset();
}

bool CSiftwellApp::InitInstance(const QStringList& arguments) {
    QCoreApplication::setOrganizationName(QLatin1String(RegistryKey));
    QCoreApplication::setApplicationName(QLatin1String(AppName));
    UiLanguage::Install(UiLanguage::CatalogueFor(UiLanguage::Stored()));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        UiText(u"Lists, filters, ticks, shifts and saves "
               "bullet comment files."));
    parser.addHelpOption();
    const QCommandLineOption trace(QStringLiteral("trace"),
                                   UiText(u"Print the comment library's trace lines."));
    parser.addOption(trace);
    parser.addPositionalArgument(QStringLiteral("file"), UiText(u"A comment file to open."),
                                 QStringLiteral("[file]"));
    if (!parser.parse(arguments)) {
        fprintf(stderr, "siftwell: %s\n", qPrintable(parser.errorText()));
        return false;
    }
    if (parser.isSet(QStringLiteral("help"))) parser.showHelp();  // exits
    SetTraceEnabled(parser.isSet(trace));

    m_pRecentFiles = std::make_unique<CRecentFileList>(CMainFrame::RecentFileCount);
    m_pDoc = std::make_unique<CSiftwellDoc>();
    m_pMainWnd = std::make_unique<CMainFrame>(*m_pDoc, *this);
    m_pMainWnd->UpdateCommandStates();
    m_pMainWnd->SetRecentFiles(m_pRecentFiles->Files());
    connect(m_pMainWnd.get(), &CMainFrame::fileDropped, this,
            [this](const QString& path) { OpenDocumentFile(path); });
    connect(m_pMainWnd.get(), &CMainFrame::commandExecuted, this, [this](unsigned id) {
        if (id == ID_FILE_OPEN) NoteOpenedFile();
        // New empties the document (unless a wanted save failed): no file is named any more.
        if (id == ID_FILE_NEW && m_pDoc->m_strOpenPath.IsEmpty()) m_pMainWnd->SetUntitledCaption();
    });
    m_pMainWnd->RestoreLayout();
    m_pMainWnd->show();
    m_pTermination = std::make_unique<CTerminationWatch>();
    connect(m_pTermination.get(), &CTerminationWatch::terminationRequested, this,
            [this] { OnTerminationRequest(); });

    OfferRecovery();
    const QStringList files = parser.positionalArguments();
    if (!files.isEmpty()) OpenDocumentFile(files.front());
    return true;
}

bool CSiftwellApp::OpenDocumentFile(const QString& path) {
    const bool loaded = m_pDoc->OpenDocumentFile(ToCString(path));
    if (loaded)
        m_pRecentFiles->Add(path);
    else if (!m_pDoc->LastLoadCancelled())
        m_pRecentFiles->Remove(path);
    m_pMainWnd->SetRecentFiles(m_pRecentFiles->Files());
    return loaded;
}

void CSiftwellApp::NoteOpenedFile() {
    if (m_pDoc->m_AllSubs.empty() || m_pDoc->m_strOpenPath.IsEmpty()) return;
    m_pRecentFiles->Add(ToQString(m_pDoc->m_strOpenPath));
    m_pMainWnd->SetRecentFiles(m_pRecentFiles->Files());
}

void CSiftwellApp::OnAppAbout() {
    CAboutDlg dialog(m_pMainWnd->windowIcon(), m_pMainWnd.get());
    dialog.exec();
}

void CSiftwellApp::OfferRecovery() {
    for (const QString& folder : m_recovery.Pending()) {
        CSiftwellDoc::RecoveryInfo info;
        if (!CSiftwellDoc::ReadRecovery(ToCString(folder), info)) continue;
        const QString file = ToQString(info.savePath.IsEmpty() ? info.openPath : info.savePath);
        const QDateTime when = QFileInfo(folder).lastModified();
        const QString text =
            UiText(
                u"Siftwell 上次在 %1 被结束时，有未保存的修改：\n%2（%3 条弹幕，其中 %4 条未勾选）"
                "\n\n要恢复这些修改吗？")
                .arg(QLocale().toString(when, QLocale::ShortFormat),
                     file.isEmpty() ? UiText(u"未命名") : file)
                .arg(info.records)
                .arg(info.unticked.size());
        const int answer = m_pMainWnd->MessageBox(
            ToCString(text), ToCString(UiText(u"恢复未保存的修改")), MB_RECOVERY | MB_ICONWARNING);
        if (answer == IDNO) {
            CRecoveryStore::Remove(folder);
        } else if (answer == IDYES) {
            if (m_pDoc->RestoreRecovery(ToCString(folder))) {
                CRecoveryStore::Remove(folder);
                return;
            }
            m_pMainWnd->MessageBox(
                ToCString(UiText(u"无法恢复“%1”里保存的修改：文件不完整或读不出来。").arg(folder)),
                CString(), MB_OK | MB_ICONERROR);
        }
    }
}

void CSiftwellApp::OnTerminationRequest() {
    if (m_pDoc->IsModified()) {
        const QString folder = m_recovery.Write(*m_pDoc);
        const QString note =
            folder.isEmpty()
                ? UiText(u"siftwell: 无法把未保存的修改写到“%1”").arg(m_recovery.Root())
                : UiText(u"siftwell: 未保存的修改已存到“%1”，下次启动时可以恢复").arg(folder);
        fprintf(stderr, "%s\n", qPrintable(note));
    }
    m_pMainWnd->SaveLayout();
    emit sessionEnded();
}

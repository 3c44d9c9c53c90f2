// SPDX-License-Identifier: MIT
// The application: start-up, the settings, the recent-file list, and the commands that no
// view, document or frame handles (About, Exit, the recent files).
#pragma once

#include <QObject>
#include <QStringList>
#include <memory>

#include "app/RecentFileList.h"
#include "app/RecoveryStore.h"
#include "document/CommandTarget.h"

class CSiftwellDoc;
class CMainFrame;
class CTerminationWatch;

class CSiftwellApp : public QObject, public CCommandTarget {
    Q_OBJECT
public:
    // The settings' organisation and application names.
    static const char* const RegistryKey;
    static const char* const AppName;

    // The application's commands; nothing else until InitInstance.
    CSiftwellApp();
    ~CSiftwellApp() override;

    // Start-up: the settings names, the library traces (on only with --trace), the document
    // with its main window and saved layout, shown; the offer of the unsaved work a previous
    // run left in the recovery store (OfferRecovery); then the file named on the command
    // line, if any. From then on SIGTERM and SIGHUP end the program through
    // OnTerminationRequest. arguments include the program name. False when the command line
    // is wrong (the message is printed).
    bool InitInstance(const QStringList& arguments);
    // For each recovery in the store, newest first, asks whether to take it: "恢复" restores
    // it into the document (then no other is offered), "丢弃" removes it, "下次再说" keeps it
    // for the next start. A recovery that cannot be restored is reported and kept.
    void OfferRecovery();
    // The session ends: unsaved changes go to the recovery store (a note on standard error
    // says where), the layout is stored, and sessionEnded tells the program to end. No question
    // is asked.
    void OnTerminationRequest();
    // The store that keeps unsaved work when the program is ended.
    const CRecoveryStore& RecoveryStore() const { return m_recovery; }
    // Loads path as Open does without its dialog; a file that loaded goes first in the
    // recent-file list, one that did not leaves it. True when comments were loaded.
    bool OpenDocumentFile(const QString& path);
    // Command 57664: shows the About dialog modally.
    void OnAppAbout();

    // The document, its main window and the recent-file list; valid after InitInstance.
    CSiftwellDoc& Document() const { return *m_pDoc; }
    CMainFrame& MainFrame() const { return *m_pMainWnd; }
    const CRecentFileList& RecentFiles() const { return *m_pRecentFiles; }

signals:
    // The program was asked to end and has kept what it must: the event loop may end now.
    void sessionEnded();

private:
    void NoteOpenedFile();

    std::unique_ptr<CSiftwellDoc> m_pDoc;
    std::unique_ptr<CMainFrame> m_pMainWnd;
    std::unique_ptr<CRecentFileList> m_pRecentFiles;
    std::unique_ptr<CTerminationWatch> m_pTermination;
    CRecoveryStore m_recovery;
};

// SPDX-License-Identifier: MIT
// The main window: menu bar, the standard toolbar with the query controls, the status bar,
// the caption bar and the comment list. It is the window the document talks to, and it runs
// commands through the view, the document, itself and the application, in that order.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <map>
#include <memory>

#include "document/CommandTarget.h"
#include "document/DocWindow.h"
#include "res/CommandIds.h"
#include "ui/ToolBarState.h"
#include "ui/UserImages.h"

class CSiftwellDoc;
class CSiftwellView;
class CCustomMFCToolBar;
class CCustomizeDialog;
class CQuickCustomize;
class CUserToolBars;
class CCaptionBar;
class CTimelinePane;
class QDockWidget;
class CConversionConfig;
class CPreviewPane;
class CLockIndicators;
class CCountsPane;
class QLabel;
class QProgressBar;
class CProgressPane;
class CVideoPlayer;

class CMainFrame : public QMainWindow, public DocWindow, public CCommandTarget {
    Q_OBJECT
public:
    // The number of entries of the recent-file list.
    static constexpr int RecentFileCount = 4;

    // The window of doc with all its bars, the look from the settings ("ApplicationLook",
    // default 215) and the list of doc; becomes doc's window. app is the last command target.
    CMainFrame(CSiftwellDoc& doc, CCommandTarget& app, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Runs command id with the notification code through view, document, frame and
    // application; false when none of them handles it.
    bool ExecuteCommand(unsigned id, int code = NOTIFY_COMMAND);
    // Enables each command's menu item and button exactly when some target handles it.
    void UpdateCommandStates();
    // The action (menu item and toolbar button) of command id; null when there is none.
    QAction* CommandAction(unsigned id) const;
    // Lists paths under File as commands 57616 on (at most 4); none shows "Recent File" greyed.
    void SetRecentFiles(const QStringList& paths);
    // Stores the window's geometry and the bars' layout and visibility in the settings.
    void SaveLayout() const;
    // Restores what SaveLayout stored; nothing when the settings hold none.
    void RestoreLayout();

    // The caption of a window that shows no file: "Untitled[*] - Siftwell".
    void SetUntitledCaption();
    // Shows the modified mark in the caption exactly while the document has unsaved changes.
    void ShowModifiedMark();

    // Commands 210 to 218: switches to the look, redraws and stores it as "ApplicationLook".
    void OnApplicationLook(unsigned look);
    // Keeps the language choice (see UiLanguage.h) for the next start and says so.
    void OnViewLanguage(const QString& choice);
    // Command 221: hides the caption bar when shown, else shows it.
    void OnViewCaptionBar();
    // Command 222: hides the timeline pane when shown, else shows it.
    void OnViewTimeline();
    // Command 32800: asks for a subtitle file (proposing the open file's name with ".ass")
    // and has the document export the ticked comments to it with the conversion settings;
    // the counts go to the status bar. A cancelled dialog does nothing.
    void OnExportSubtitles();
    // Command 32801: runs the conversion settings dialog on the user's settings file; saved
    // settings reach the preview.
    void OnConversionSettings();
    // Command 32802: hides the preview when shown, else shows it with the current settings.
    void OnViewPreview();
    // The preview pane (hidden until asked for).
    CPreviewPane* Preview() const { return m_pPreview; }
    // The video player of Tools > 与视频一起播放… (see VideoPlayer.h).
    CVideoPlayer* Player() const { return m_pPlayer; }
    // The conversion settings, read again from their file; a file that cannot be read is
    // reported once per call and gives the defaults.
    CConversionConfig& ConversionConfig();

    // The window interface of the document: modal message box and file dialogs owned by this
    // window, the query controls (false when the toolbar lacks one), the caption bar, the
    // window caption and the time-shift dialog.
    int MessageBox(const CString& text, const CString& caption, unsigned type) override;
    // The file dialogs start at initialPath; when it is empty, in the folder of the last file
    // chosen in one of them (kept in the settings), else in the home folder.
    bool RunOpenDialog(const CString& initialPath, const CString& filter, CString& path) override;
    bool RunSaveDialog(const CString& initialPath, const CString& filter, CString& path,
                       int& filterIndex) override;
    bool GetQueryCondition(int& index) override;
    bool GetQueryValue(CString& text) override;
    void SetCaptionBarText(const CString& text) override;
    void SetMainWindowCaption(const CString& text) override;
    bool RunTimeShiftDialog(double& offset) override;
    // The merging dialog, showing seconds and loose first.
    bool RunMergeRepeatsDialog(double& seconds, bool& loose) override;
    // A progress run in the status bar (see CProgressPane): the wait cursor, after half a
    // second the step and its bar, and for cancellable work a Cancel button and Escape; while
    // cancellable work goes on, the list, the bars, the panes and every command are locked.
    void BeginProgress(bool cancellable) override;
    bool ShowProgress(const CString& what, long long done, long long total) override;
    // Ends a progress run: the pane goes, the cursor and the commands come back.
    void EndProgress() override;
    // Shows text in the status bar until the next message.
    void ShowStatusMessage(const CString& text) override;

    // The comment list.
    CSiftwellView* View() const { return m_pView; }
    // The timeline pane and the dockable window that holds it (under the list at first).
    CTimelinePane* TimelinePane() const { return m_pTimeline; }
    QDockWidget* TimelineDock() const { return m_pTimelineDock; }
    // Whether a progress run is on (the wait cursor is up).
    bool IsShowingProgress() const;
    // The status bar's progress bar, hidden outside a progress run.
    QProgressBar* ProgressBar() const;
    // The status bar's progress pane with its Cancel button.
    CProgressPane* Progress() const { return m_pProgress; }
    // The status bar's counts of comments, of rows shown and of ticked comments.
    CCountsPane* CountsPane() const { return m_pCounts; }

    // Keys (MainFrameKeys.cpp).
    // Command 57636: puts the focus in the query value box with its text selected; shows
    // the standard toolbar first when it is hidden. Nothing without a value box.
    void OnFindValue();

    // Where the file dialogs start when the document proposes nothing: the folder of the last
    // file chosen in one of them while it exists, else the home folder.
    QString StartFolder() const;

    // Toolbar customisation (MainFrameToolBars.cpp).
    // Command 126: opens the customisation dialog (modeless), or raises it when it is open.
    void OnViewCustomize();
    // The customisation dialog while it is open; null otherwise.
    CCustomizeDialog* CustomizeDialog() const;
    // A new, empty, shown user toolbar called name, with its customise button; null when
    // all ten exist.
    CCustomMFCToolBar* OnToolbarCreateNew(const QString& name);
    // Called after toolbar resource 128 or 129 was loaded again: installs the query controls
    // on the standard toolbar again. Any other number: nothing.
    void OnToolbarReset(unsigned resource);
    // Puts toolbar back to its resource layout with fresh query controls; false (nothing
    // changed) for a toolbar without one, that is a user toolbar.
    bool ResetToolBar(CCustomMFCToolBar& toolbar);
    // A new button for command id: for 20000 a condition combo with no items, for 1001 an
    // empty value box (both send their commands to this window), otherwise the command's
    // shared action; null for a command the window does not have.
    QAction* CreateButton(unsigned id);
    // The standard toolbar, then the user toolbars in slot order.
    QList<CCustomMFCToolBar*> ToolBars() const;
    // The user-defined toolbars.
    CUserToolBars& UserToolBars() const { return *m_pUserToolBars; }
    // Shows user image image for command id on every toolbar and menu; an image that does
    // not exist (-1) gives the command its own image back.
    void SetUserImage(unsigned id, int image);
    // The user image shown for command id; -1 when it shows its own.
    int UserImageOf(unsigned id) const;
    // The Alt-and-drag moving of toolbar items.
    CQuickCustomize& QuickCustomize() const { return *m_pQuickCustomize; }

    // The look in force (210 to 218; another number shows as 215 with no radio mark).
    unsigned m_nAppLook;
    // The language choice kept in the settings.
    QString m_strLanguage;
    // The bars, created once with the window.
    QMenuBar* m_wndMenuBar;
    CCustomMFCToolBar* m_wndToolBar;
    QStatusBar* m_wndStatusBar;
    CCaptionBar* m_wndCaptionBar;
    // The labels of the query conditions, in combo order.
    QStringList m_QueryConditions;
    // Button images from ./UserImages.bmp, 16 x 16 each; none when the file is missing,
    // too large or unreadable.
    CUserImages m_UserImages;

signals:
    // A file was dropped on the window.
    void fileDropped(const QString& path);
    // Command id ran through the targets (handled or not).
    void commandExecuted(unsigned id);
    // Toolbar items were moved, removed or reset outside the customisation dialog.
    void toolbarsChanged();

protected:
    // Asks the document about unsaved work first; a refused close keeps the window.
    void closeEvent(QCloseEvent* event) override;
    // Accepts dragged files as a copy (or a link when the source offers no copy), never as a
    // move; a drop announces the first local file by fileDropped.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // The menu of a right click on the toolbar area: the toolbars to show or hide, then
    // "Customize...".
    QMenu* createPopupMenu() override;
    // Tab and Shift+Tab go round the list, the condition combo and the value box.
    bool focusNextPrevChild(bool next) override;

private:
    void CreateActions();
    QAction* CreateAction(unsigned id, const char16_t* menuText);
    void CreateMenuBar();
    void CreateToolBar();
    void InstallQueryControls();
    void FillQueryConditionCombo();
    void CreateStatusBar();
    void CreateCaptionBar();
    void CreateTimeline();
    void ShowRow(int row);
    void CreatePreview();
    void CreatePlayer();
    void UpdateCheckMarks();
    QIcon ToolbarImage(unsigned id) const;
    void SetUpCustomization();
    QAction* CustomizeAction();
    void EnableCustomizeButton(CCustomMFCToolBar& toolbar);
    void FillToolBarsMenu(QMenu* menu);
    void SetUpKeys();
    void SetUpList();
    void RememberFolder(const QString& chosen);
    void LockForLongWork(bool locked);

    std::unique_ptr<CUserToolBars> m_pUserToolBars;
    // After the user toolbars, so that it goes first: it asks for them on every press.
    std::unique_ptr<CQuickCustomize> m_pQuickCustomize;
    QPointer<CCustomizeDialog> m_pCustomizeDialog;
    ToolBarState::UserImageChoices m_UserImageChoices;

    CSiftwellDoc& m_doc;
    CCommandTarget& m_app;
    std::unique_ptr<CConversionConfig> m_pConversion;
    CSiftwellView* m_pView;
    CTimelinePane* m_pTimeline = nullptr;
    QDockWidget* m_pTimelineDock = nullptr;
    CPreviewPane* m_pPreview = nullptr;
    CVideoPlayer* m_pPlayer = nullptr;
    std::map<unsigned, QAction*> m_Actions;
    QStringList m_RecentFiles;
    QLabel* m_pIdleText = nullptr;
    CLockIndicators* m_pIndicators = nullptr;
    CCountsPane* m_pCounts = nullptr;
    CProgressPane* m_pProgress = nullptr;
};

// SPDX-License-Identifier: MIT
#include "ui/MainFrame.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "document/ConditionTable.h"
#include "document/SiftwellDoc.h"
#include "messages/Translate.h"
#include "platform/WideNumber.h"
#include "res/CommandTable.h"
#include "res/MenuResource.h"
#include "res/StringTable.h"
#include "subtitles/LayoutCounts.h"
#include "ui/AppLook.h"
#include "ui/CaptionBar.h"
#include "ui/CommandText.h"
#include "ui/CommentListModel.h"
#include "ui/ConversionConfig.h"
#include "ui/ConversionSettingsDialog.h"
#include "ui/CountsPane.h"
#include "ui/CustomMFCToolBar.h"
#include "ui/LockIndicators.h"
#include "ui/MergeRepeatsDialog.h"
#include "ui/PreviewPane.h"
#include "ui/ProgressPane.h"
#include "ui/QtText.h"
#include "ui/QueryComboButton.h"
#include "ui/QuickCustomize.h"
#include "ui/SiftwellView.h"
#include "ui/TimeShiftInputDialog.h"
#include "ui/TimelinePane.h"
#include "ui/ToolBarEditBoxButton.h"
#include "ui/UiLanguage.h"
#include "ui/UiText.h"
#include "ui/UserToolBars.h"
#include "ui/VideoPlayer.h"

// The images live in the ui library's resources, which a static library must register.
static void InitResources() { Q_INIT_RESOURCE(siftwell); }

namespace {

// The width the preview pane gets when it first shows, in pixels.
constexpr int kPreviewWidth = 540;

QString ResString(unsigned id) { return UiText(LoadResString(id)); }

// The status-bar prompt: the string up to its line feed.
QString Prompt(unsigned id) { return ResString(id).section(QLatin1Char('\n'), 0, 0); }

// The menu text of command id; null for a command on no menu.
const char16_t* MenuText(unsigned id) {
    const CommandRes* command = FindCommand(id);
    return command ? command->menuText : nullptr;
}

// The tooltip: the string after its line feed, or the whole string without one.
QString ToolTip(unsigned id) {
    const QString text = ResString(id);
    const int feed = text.indexOf(QLatin1Char('\n'));
    return feed < 0 ? text : text.mid(feed + 1);
}

// "Name (*.a)|*.a|All (*.*)|*.*||" as Qt's "Name (*.a);;All (*.*)".
QString QtFilter(const CString& filter) {
    const QStringList parts = ToQString(filter).split(QLatin1Char('|'));
    QStringList names;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        if (!parts[i].isEmpty()) names << parts[i];
    return names.join(QStringLiteral(";;"));
}

const QString kGeometryKey = QStringLiteral("Workspace/Geometry");
const QString kStateKey = QStringLiteral("Workspace/State");
const QString kStatusBarKey = QStringLiteral("Workspace/StatusBar");
const QString kCaptionBarKey = QStringLiteral("Workspace/CaptionBar");
const QString kColumnsKey = QStringLiteral("Workspace/ListColumns");
const QString kLastFolderKey = QStringLiteral("Workspace/LastFolder");
const QString kLookKey = QStringLiteral("ApplicationLook");

// The commands of View > Language and the choice each keeps.
struct LanguageCommand {
    unsigned id;
    const char* choice;
};
const LanguageCommand kLanguageCommands[] = {
    {ID_VIEW_LANGUAGE_SYSTEM, UiLanguage::kSystem},
    {ID_VIEW_LANGUAGE_CHINESE, UiLanguage::kChinese},
    {ID_VIEW_LANGUAGE_ENGLISH, UiLanguage::kEnglish},
};

}  // namespace

CMainFrame::CMainFrame(CSiftwellDoc& doc, CCommandTarget& app, QWidget* parent)
    : QMainWindow(parent),
      m_doc(doc),
      m_app(app),
      m_pConversion(std::make_unique<CConversionConfig>(CConversionConfig::DefaultPath())) {
    InitResources();
    m_nAppLook = QSettings().value(kLookKey, AppLook::Default).toUInt();
    m_strLanguage = UiLanguage::Stored();
    setWindowIcon(QIcon(QStringLiteral(":/icons/siftwell.png")));
    SetUntitledCaption();
    setAcceptDrops(true);
    resize(1120, 720);

    for (const ConditionRow& row : ConditionRows()) m_QueryConditions << UiText(row.label);
    CreateActions();
    CreateMenuBar();
    CreateToolBar();
    CreateStatusBar();

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    CreateCaptionBar();
    layout->addWidget(m_wndCaptionBar);
    m_pView = new CSiftwellView(doc, central);
    layout->addWidget(m_pView, 1);
    setCentralWidget(central);
    SetUpList();
    SetUpKeys();
    CreateTimeline();
    CreatePreview();
    CreatePlayer();

    OnCommand(ID_VIEW_CAPTION_BAR, [this](int) { OnViewCaptionBar(); });
    OnCommand(ID_VIEW_TIMELINE, [this](int) { OnViewTimeline(); });
    OnCommand(ID_FILE_EXPORT_SUBTITLES, [this](int) { OnExportSubtitles(); });
    OnCommand(ID_TOOLS_CONVERSION_SETTINGS, [this](int) { OnConversionSettings(); });
    OnCommand(ID_VIEW_PREVIEW, [this](int) { OnViewPreview(); });
    OnCommand(ID_VIEW_STATUS_BAR,
              [this](int) { m_wndStatusBar->setVisible(!m_wndStatusBar->isVisible()); });
    for (unsigned look = ID_VIEW_APPLOOK_WIN_2000; look <= ID_VIEW_APPLOOK_OFF_2007_AQUA; ++look)
        OnCommand(look, [this, look](int) { OnApplicationLook(look); });
    for (const LanguageCommand& language : kLanguageCommands)
        OnCommand(language.id,
                  [this, language](int) { OnViewLanguage(QString::fromLatin1(language.choice)); });

    SetUpCustomization();
    AppLook::Apply(m_nAppLook, *this);
    m_doc.SetWindow(this);
    m_pView->OnUpdate(nullptr, 0, nullptr);
    UpdateCommandStates();
    SetRecentFiles({});
}

CMainFrame::~CMainFrame() {
    if (m_doc.GetWindow() == this) m_doc.SetWindow(nullptr);
}

bool CMainFrame::ExecuteCommand(unsigned id, int code) {
    // Nothing runs while a load that may be stopped holds the document.
    if (m_pProgress->IsCancellable()) return false;
    const bool handled = RouteCommand({m_pView, &m_doc, this, &m_app}, id, code);
    UpdateCheckMarks();
    ShowModifiedMark();
    emit commandExecuted(id);
    return handled;
}

void CMainFrame::UpdateCommandStates() {
    for (auto& [id, action] : m_Actions)
        action->setEnabled(IsCommandEnabled({m_pView, &m_doc, this, &m_app}, id));
    SetRecentFiles(m_RecentFiles);
    UpdateCheckMarks();
}

QAction* CMainFrame::CommandAction(unsigned id) const {
    auto it = m_Actions.find(id);
    return it == m_Actions.end() ? nullptr : it->second;
}

QAction* CMainFrame::CreateAction(unsigned id, const char16_t* menuText) {
    auto it = m_Actions.find(id);
    if (it != m_Actions.end()) return it->second;
    auto* action = new QAction(this);
    action->setData(id);
    SetCommandText(*action, menuText ? UiText(menuText) : ToolTip(id));
    action->setIcon(ToolbarImage(id));
    action->setStatusTip(Prompt(id));
    action->setToolTip(ToolTip(id).isEmpty() ? action->iconText() : ToolTip(id));
    connect(action, &QAction::triggered, this, [this, id] { ExecuteCommand(id); });
    m_Actions[id] = action;
    return action;
}

void CMainFrame::CreateActions() {
    // Menu items first, so that they carry the menu texts; then the toolbar's and the keys'.
    std::function<void(const std::vector<MenuItemRes>&)> walk =
        [&](const std::vector<MenuItemRes>& items) {
            for (const MenuItemRes& item : items) {
                if (item.id != 0 && item.id != ID_VIEW_TOOLBAR)
                    CreateAction(item.id, MenuText(item.id));
                walk(item.popup);
            }
        };
    walk(MainMenuResource());
    walk(RowMenuResource());
    for (int i = 1; i < RecentFileCount; ++i) CreateAction(ID_FILE_MRU_FILE1 + i, nullptr);
    for (unsigned id : MainToolbarResource())
        if (id != 0) CreateAction(id, nullptr);
    for (const CommandRes& command : CommandTable()) {
        if (!command.keys) continue;
        QAction* action = CreateAction(command.id, nullptr);
        action->setShortcuts(QKeySequence::listFromString(QString::fromLatin1(command.keys),
                                                          QKeySequence::PortableText));
        addAction(action);  // keys of commands that are on no menu still reach the frame
    }

    for (unsigned id : {ID_VIEW_CAPTION_BAR, ID_VIEW_STATUS_BAR, ID_VIEW_TIMELINE, ID_VIEW_PREVIEW,
                        ID_TOOLS_PLAYER_FOLLOWS_SELECTION})
        m_Actions[id]->setCheckable(true);
    auto* looks = new QActionGroup(this);
    for (unsigned look = ID_VIEW_APPLOOK_WIN_2000; look <= ID_VIEW_APPLOOK_OFF_2007_AQUA; ++look) {
        m_Actions[look]->setCheckable(true);
        looks->addAction(m_Actions[look]);
    }
    auto* scales = new QActionGroup(this);
    for (unsigned id = ID_TIMELINE_SCALE_LINEAR; id <= ID_TIMELINE_SCALE_LOG; ++id) {
        m_Actions[id]->setCheckable(true);
        scales->addAction(m_Actions[id]);
    }
    auto* languages = new QActionGroup(this);
    for (const LanguageCommand& language : kLanguageCommands) {
        m_Actions[language.id]->setCheckable(true);
        languages->addAction(m_Actions[language.id]);
    }
}

void CMainFrame::CreateMenuBar() {
    m_wndMenuBar = menuBar();
    std::function<void(QMenu*, const std::vector<MenuItemRes>&)> fill =
        [&](QMenu* menu, const std::vector<MenuItemRes>& items) {
            for (const MenuItemRes& item : items) {
                if (!item.popup.empty()) {
                    fill(menu->addMenu(UiText(item.text)), item.popup);
                } else if (item.id == 0) {
                    menu->addSeparator();
                } else if (item.id == ID_VIEW_TOOLBAR) {
                    // The toolbars of the moment, then "Customize...".
                    FillToolBarsMenu(menu);
                    connect(menu, &QMenu::aboutToShow, this,
                            [this, menu] { FillToolBarsMenu(menu); });
                } else {
                    menu->addAction(m_Actions[item.id]);
                    if (item.id == ID_FILE_MRU_FILE1)
                        for (int i = 1; i < RecentFileCount; ++i)
                            menu->addAction(m_Actions[ID_FILE_MRU_FILE1 + i]);
                }
            }
        };
    // The toolbar exists before the View menu lists it.
    m_wndToolBar = new CCustomMFCToolBar(ResString(IDS_STANDARD_TOOLBAR), this);
    m_wndToolBar->setObjectName(QStringLiteral("Standard"));
    for (const MenuItemRes& popup : MainMenuResource())
        fill(m_wndMenuBar->addMenu(UiText(popup.text)), popup.popup);
}

void CMainFrame::CreateToolBar() {
    m_wndToolBar->setIconSize(QSize(16, 16));
    m_wndToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_wndToolBar->LoadToolBar(MainToolbarResource(), [this](unsigned id) { return m_Actions[id]; });
    InstallQueryControls();
    addToolBar(Qt::TopToolBarArea, m_wndToolBar);
}

void CMainFrame::InstallQueryControls() {
    QAction* combo = CreateButton(ID_QUERY_CONDITION_COMBO);
    if (!m_wndToolBar->ReplaceButton(ID_QUERY_CONDITION_PLACEHOLDER, combo)) delete combo;
    FillQueryConditionCombo();
    QAction* value = CreateButton(ID_QUERY_VALUE_EDIT);
    if (!m_wndToolBar->ReplaceButton(ID_QUERY_VALUE_PLACEHOLDER, value)) delete value;
}

QAction* CMainFrame::CreateButton(unsigned id) {
    if (id == ID_QUERY_CONDITION_COMBO) {
        auto* combo = new CQueryComboButton(ToolbarImage(ID_QUERY_CONDITION_PLACEHOLDER), this);
        combo->setText(Prompt(ID_QUERY_CONDITION_COMBO));
        combo->Combo()->setToolTip(ToolTip(ID_QUERY_CONDITION_COMBO));
        combo->Combo()->setStatusTip(Prompt(ID_QUERY_CONDITION_COMBO));
        connect(combo, &CQueryComboButton::selectionChanged, this,
                [this] { ExecuteCommand(ID_QUERY_CONDITION_COMBO, NOTIFY_SELCHANGE); });
        return combo;
    }
    if (id == ID_QUERY_VALUE_EDIT) {
        auto* value = new CToolBarEditBoxButton(ToolbarImage(ID_QUERY_VALUE_PLACEHOLDER), this);
        value->setText(Prompt(ID_QUERY_VALUE_EDIT));
        value->Edit()->setToolTip(ToolTip(ID_QUERY_VALUE_EDIT));
        value->Edit()->setStatusTip(Prompt(ID_QUERY_VALUE_EDIT));
        connect(value, &CToolBarEditBoxButton::entered, this,
                [this] { ExecuteCommand(ID_QUERY_VALUE_EDIT, NOTIFY_COMMAND); });
        connect(value, &CToolBarEditBoxButton::escaped, this,
                [this] { m_pView->setFocus(Qt::ShortcutFocusReason); });
        return value;
    }
    return CommandAction(id);
}

void CMainFrame::FillQueryConditionCombo() {
    auto* combo =
        qobject_cast<CQueryComboButton*>(m_wndToolBar->FindButton(ID_QUERY_CONDITION_COMBO));
    if (!combo) return;
    combo->RemoveAllItems();
    for (const QString& condition : m_QueryConditions) combo->AddItem(condition);
    combo->SelectItem(0);
}

void CMainFrame::CreateStatusBar() {
    m_wndStatusBar = statusBar();
    m_pIdleText = new QLabel(ResString(IDS_IDLE_MESSAGE), m_wndStatusBar);
    m_wndStatusBar->addWidget(m_pIdleText, 1);
    m_pCounts = new CCountsPane(m_doc, m_wndStatusBar);
    m_wndStatusBar->addPermanentWidget(m_pCounts);
    m_pProgress = new CProgressPane(*m_wndStatusBar, *this);
    m_wndStatusBar->addPermanentWidget(m_pProgress);
    connect(m_pProgress, &CProgressPane::lockedChanged, this, &CMainFrame::LockForLongWork);
    m_pIndicators =
        new CLockIndicators({ResString(IDS_INDICATOR_CAPS), ResString(IDS_INDICATOR_NUM),
                             ResString(IDS_INDICATOR_SCRL)},
                            m_wndStatusBar);
    m_wndStatusBar->addPermanentWidget(m_pIndicators);
}

void CMainFrame::CreatePreview() {
    m_pPreview = new CPreviewPane(m_doc, this);
    addDockWidget(Qt::RightDockWidgetArea, m_pPreview);
    m_pPreview->hide();
    // The preview and the player follow the current row, and ticks change what it shows.
    connect(m_pView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                const int row = current.row();
                if (row < 0 || row >= static_cast<int>(m_pView->m_Rows.size())) return;
                const SubItem& sub = m_doc.m_AllSubs[m_pView->m_Rows[row]];
                const double seconds = WideToDouble(sub.playTime.GetString());
                m_pPreview->SeekTo(seconds);
                m_pPlayer->SeekTo(seconds);
            });
    connect(m_pView->Model(), &QAbstractItemModel::dataChanged, m_pPreview,
            &CPreviewPane::Invalidate);
    connect(m_pPreview, &QDockWidget::visibilityChanged, this, [this] { UpdateCheckMarks(); });
}

void CMainFrame::CreatePlayer() {
    m_pPlayer = new CVideoPlayer(m_doc, this);
    OnCommand(ID_TOOLS_PLAY_WITH_VIDEO, [this](int) {
        m_pPlayer->SetSettings(ConversionConfig().Settings());
        m_pPlayer->OnPlayWithVideo();
    });
    OnCommand(ID_TOOLS_PLAYER_FOLLOWS_SELECTION,
              [this](int) { m_pPlayer->SetFollowsSelection(!m_pPlayer->FollowsSelection()); });
    // Ticks change what the player shows (the current row seeks it, see CreatePreview), and
    // the preview shows the player's time.
    connect(m_pView->Model(), &QAbstractItemModel::dataChanged, m_pPlayer,
            &CVideoPlayer::Invalidate);
    connect(m_pPlayer, &CVideoPlayer::positionChanged, m_pPreview, &CPreviewPane::SeekTo);
}

void CMainFrame::OnViewPreview() {
    if (m_pPreview->isHidden()) {
        m_pPreview->SetSettings(ConversionConfig().Settings());
        m_pPreview->show();
        m_pPreview->raise();
        // A pane first shown at its minimum gets room for a frame of the default size.
        if (!m_pPreview->isFloating() && m_pPreview->width() < kPreviewWidth)
            resizeDocks({m_pPreview}, {std::min(kPreviewWidth, width() / 2)}, Qt::Horizontal);
    } else {
        m_pPreview->hide();
    }
}

void CMainFrame::CreateCaptionBar() {
    m_wndCaptionBar =
        new CCaptionBar(QPixmap(QStringLiteral(":/icons/caption230.png")),
                        ResString(IDS_CAPTION_IMAGE_TIP), ResString(IDS_CAPTION_IMAGE_TEXT), this);
    m_wndCaptionBar->SetText(ResString(IDS_CAPTION_TEXT));
}

void CMainFrame::CreateTimeline() {
    m_pTimelineDock = new QDockWidget(UiText(u"时间轴"), this);
    m_pTimelineDock->setObjectName(QStringLiteral("TimelinePane"));
    m_pTimeline = new CTimelinePane(m_doc, m_pTimelineDock);
    m_pTimelineDock->setWidget(m_pTimeline);
    m_pTimelineDock->setFocusProxy(m_pTimeline);
    addDockWidget(Qt::BottomDockWidgetArea, m_pTimelineDock);
    connect(m_pTimeline, &CTimelinePane::rowChosen, this, &CMainFrame::ShowRow);
    // Its scale: the View menu's entries, also on its own context menu.
    m_pTimeline->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (unsigned id = ID_TIMELINE_SCALE_LINEAR; id <= ID_TIMELINE_SCALE_LOG; ++id) {
        const auto scale = static_cast<CTimelinePane::Scale>(id - ID_TIMELINE_SCALE_LINEAR);
        OnCommand(id, [this, scale](int) { m_pTimeline->SetScale(scale); });
        m_pTimeline->addAction(m_Actions[id]);
    }
    // Its own close button hides it too; the View menu's check mark follows. The action is
    // the receiver, so that nothing reaches a frame that is being destroyed.
    QAction* toggle = m_Actions[ID_VIEW_TIMELINE];
    QDockWidget* dock = m_pTimelineDock;
    connect(dock, &QDockWidget::visibilityChanged, toggle,
            [toggle, dock] { toggle->setChecked(!dock->isHidden()); });
}

void CMainFrame::ShowRow(int row) {
    const QModelIndex index = m_pView->model()->index(row, 0);
    if (!index.isValid()) return;
    m_pView->setCurrentIndex(index);
    m_pView->selectRow(row);
    m_pView->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

QIcon CMainFrame::ToolbarImage(unsigned id) const {
    static const QPixmap strip(QStringLiteral(":/icons/toolbar128.png"));
    const CommandRes* command = FindCommand(id);
    if (!command || command->image < 0) return {};
    return QIcon(strip.copy(command->image * 16, 0, 16, 16));
}

void CMainFrame::UpdateCheckMarks() {
    m_Actions[ID_VIEW_CAPTION_BAR]->setChecked(!m_wndCaptionBar->isHidden());
    m_Actions[ID_VIEW_STATUS_BAR]->setChecked(!m_wndStatusBar->isHidden());
    m_Actions[ID_VIEW_TIMELINE]->setChecked(!m_pTimelineDock->isHidden());
    m_Actions[ID_VIEW_PREVIEW]->setChecked(!m_pPreview->isHidden());
    for (unsigned id = ID_TIMELINE_SCALE_LINEAR; id <= ID_TIMELINE_SCALE_LOG; ++id)
        m_Actions[id]->setChecked(static_cast<unsigned>(m_pTimeline->GetScale()) ==
                                  id - ID_TIMELINE_SCALE_LINEAR);
    m_Actions[ID_TOOLS_PLAYER_FOLLOWS_SELECTION]->setChecked(m_pPlayer->FollowsSelection());
    for (unsigned look = ID_VIEW_APPLOOK_WIN_2000; look <= ID_VIEW_APPLOOK_OFF_2007_AQUA; ++look)
        m_Actions[look]->setChecked(look == m_nAppLook);
    for (const LanguageCommand& language : kLanguageCommands)
        m_Actions[language.id]->setChecked(m_strLanguage == QLatin1String(language.choice));
}

void CMainFrame::SetRecentFiles(const QStringList& paths) {
    m_RecentFiles = paths.mid(0, RecentFileCount);
    const bool handled = IsCommandEnabled({m_pView, &m_doc, this, &m_app}, ID_FILE_MRU_FILE1);
    for (int i = 0; i < RecentFileCount; ++i) {
        QAction* action = m_Actions[ID_FILE_MRU_FILE1 + i];
        if (i < m_RecentFiles.size()) {
            SetCommandText(*action, QStringLiteral("&%1 %2").arg(i + 1).arg(m_RecentFiles[i]));
            action->setEnabled(handled);
            action->setVisible(true);
        } else {
            SetCommandText(*action, UiText(u"Recent File"));
            action->setEnabled(false);
            action->setVisible(i == 0 && m_RecentFiles.isEmpty());
        }
    }
}

void CMainFrame::SaveLayout() const {
    QSettings settings;
    settings.setValue(kGeometryKey, saveGeometry());
    settings.setValue(kStateKey, saveState());
    settings.setValue(kStatusBarKey, !m_wndStatusBar->isHidden());
    settings.setValue(kCaptionBarKey, !m_wndCaptionBar->isHidden());
    settings.setValue(kColumnsKey, m_pView->horizontalHeader()->saveState());
    ToolBarState::Save(settings, *m_wndToolBar, *m_pUserToolBars, m_UserImageChoices);
}

void CMainFrame::RestoreLayout() {
    QSettings settings;
    restoreGeometry(settings.value(kGeometryKey).toByteArray());
    restoreState(settings.value(kStateKey).toByteArray());
    if (!m_pPreview->isHidden()) m_pPreview->SetSettings(ConversionConfig().Settings());
    m_wndStatusBar->setVisible(settings.value(kStatusBarKey, true).toBool());
    m_wndCaptionBar->setVisible(settings.value(kCaptionBarKey, true).toBool());
    m_pView->horizontalHeader()->restoreState(settings.value(kColumnsKey).toByteArray());
    m_pView->FitTextColumn();
    UpdateCheckMarks();
}

void CMainFrame::OnApplicationLook(unsigned look) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_nAppLook = look;
    AppLook::Apply(look, *this);
    update();
    QSettings().setValue(kLookKey, look);
    UpdateCheckMarks();
    QApplication::restoreOverrideCursor();
}

void CMainFrame::OnViewLanguage(const QString& choice) {
    if (choice == m_strLanguage) return;
    m_strLanguage = choice;
    UiLanguage::Store(choice);
    UpdateCheckMarks();
    MessageBox(ToCString(UiText(u"The language changes when Siftwell starts again.")), CString(),
               MB_OK);
}

void CMainFrame::OnViewCaptionBar() { m_wndCaptionBar->setVisible(m_wndCaptionBar->isHidden()); }

void CMainFrame::OnViewTimeline() { m_pTimelineDock->setVisible(m_pTimelineDock->isHidden()); }

CConversionConfig& CMainFrame::ConversionConfig() {
    const QString problem = m_pConversion->Load();
    if (!problem.isEmpty()) MessageBox(ToCString(problem), CString(), MB_OK | MB_ICONWARNING);
    return *m_pConversion;
}

void CMainFrame::OnExportSubtitles() {
    const QString proposed = ToQString(CSiftwellDoc::SubtitlePathFor(m_doc.m_strOpenPath));
    const QString chosen = QFileDialog::getSaveFileName(
        this, UiText(u"导出字幕"),
        m_doc.m_strOpenPath.IsEmpty() ? QDir(StartFolder()).filePath(proposed) : proposed,
        UiText(u"ASS Subtitles (*.ass);;All Files (*)"));
    if (chosen.isEmpty()) return;
    RememberFolder(chosen);
    LayoutCounts counts;
    if (!m_doc.ExportSubtitles(ToCString(chosen), ConversionConfig().Settings(), counts)) return;
    m_wndStatusBar->showMessage(
        UiText(u"已导出字幕“%1”：放置 %2 条，没有空位而丢掉 %3 条，略去 %4 条")
            .arg(PathForMessage(chosen))
            .arg(counts.placed + counts.shared)
            .arg(counts.dropped)
            .arg(counts.otherMode + counts.switchedOff + counts.beforeStart));
}

void CMainFrame::OnConversionSettings() {
    // The video's size: of the one playing, else of the preview's picture (a frame of it).
    std::optional<QSize> video = m_pPlayer->VideoSize();
    if (!video) video = m_pPreview->PictureSize();
    CConversionSettingsDialog dialog(ConversionConfig(), video, this);
    if (dialog.exec() != QDialog::Accepted) return;
    m_pPreview->SetSettings(m_pConversion->Settings());
    m_pPlayer->SetSettings(m_pConversion->Settings());
}

int CMainFrame::MessageBox(const CString& text, const CString& caption, unsigned type) {
    // The buttons of each kind of box, left to right; the first is the default, the last
    // answers Escape and the close box.
    struct Button {
        int answer;
        const char* text;
        QMessageBox::ButtonRole role;
    };
    static const std::map<unsigned, std::vector<Button>> kButtons = {
        {MB_OK, {{IDOK, N_("OK"), QMessageBox::AcceptRole}}},
        {MB_OKCANCEL,
         {{IDOK, N_("OK"), QMessageBox::AcceptRole},
          {IDCANCEL, N_("Cancel"), QMessageBox::RejectRole}}},
        {MB_SAVECHANGES,
         {{IDYES, N_("保存"), QMessageBox::AcceptRole},
          {IDNO, N_("不保存"), QMessageBox::DestructiveRole},
          {IDCANCEL, N_("取消"), QMessageBox::RejectRole}}},
        {MB_YESNO,
         {{IDYES, N_("Yes"), QMessageBox::YesRole}, {IDNO, N_("No"), QMessageBox::NoRole}}},
        {MB_STOPATZERO,
         {{IDYES, N_("停在 0 秒"), QMessageBox::AcceptRole},
          {IDNO, N_("保留负数"), QMessageBox::DestructiveRole},
          {IDCANCEL, N_("取消"), QMessageBox::RejectRole}}},
        {MB_RECOVERY,
         {{IDYES, N_("恢复"), QMessageBox::AcceptRole},
          {IDNO, N_("丢弃"), QMessageBox::DestructiveRole},
          {IDCANCEL, N_("下次再说"), QMessageBox::RejectRole}}},
    };
    QMessageBox box(this);
    box.setWindowTitle(caption.IsEmpty() ? ResString(IDS_APP_TITLE) : ToQString(caption));
    box.setText(ToQString(text));
    switch (type & 0xF0) {
        case MB_ICONERROR:
            box.setIcon(QMessageBox::Critical);
            break;
        case MB_ICONWARNING:
            box.setIcon(QMessageBox::Warning);
            break;
        default:
            break;
    }
    auto kind = kButtons.find(type & 0x0F);
    if (kind == kButtons.end()) kind = kButtons.find(MB_OK);
    std::map<QAbstractButton*, int> answers;
    for (const Button& button : kind->second) {
        QPushButton* push = box.addButton(UiText(QString::fromUtf8(button.text)), button.role);
        answers[push] = button.answer;
        if (answers.size() == 1) box.setDefaultButton(push);
        box.setEscapeButton(push);
    }
    box.exec();
    const auto chosen = answers.find(box.clickedButton());
    return chosen != answers.end() ? chosen->second : kind->second.back().answer;
}

bool CMainFrame::RunOpenDialog(const CString& initialPath, const CString& filter, CString& path) {
    const QString start = initialPath.IsEmpty() ? StartFolder() : ToQString(initialPath);
    const QString chosen =
        QFileDialog::getOpenFileName(this, UiText(u"Open"), start, QtFilter(filter));
    if (chosen.isEmpty()) return false;
    RememberFolder(chosen);
    path = ToCString(chosen);
    return true;
}

bool CMainFrame::RunSaveDialog(const CString& initialPath, const CString& filter, CString& path,
                               int& filterIndex) {
    const QStringList types = QtFilter(filter).split(QStringLiteral(";;"));
    QString type = types.value(filterIndex);
    const QString start = initialPath.IsEmpty() ? StartFolder() : ToQString(initialPath);
    const QString chosen = QFileDialog::getSaveFileName(this, UiText(u"Save As"), start,
                                                        types.join(QStringLiteral(";;")), &type);
    if (chosen.isEmpty()) return false;
    RememberFolder(chosen);
    path = ToCString(chosen);
    filterIndex = static_cast<int>(types.indexOf(type));
    return true;
}

bool CMainFrame::GetQueryCondition(int& index) {
    auto* combo =
        qobject_cast<CQueryComboButton*>(m_wndToolBar->FindButton(ID_QUERY_CONDITION_COMBO));
    if (!combo) return false;
    index = combo->GetCurSel();
    return true;
}

bool CMainFrame::GetQueryValue(CString& text) {
    auto* value =
        qobject_cast<CToolBarEditBoxButton*>(m_wndToolBar->FindButton(ID_QUERY_VALUE_EDIT));
    if (!value) return false;
    text = ToCString(value->GetContentsText());
    return true;
}

void CMainFrame::SetCaptionBarText(const CString& text) {
    m_wndCaptionBar->SetText(ToQString(text));
}

void CMainFrame::SetUntitledCaption() {
    setWindowTitle(UiText(u"Untitled[*] - %1").arg(ResString(IDS_APP_TITLE)));
    ShowModifiedMark();
}

void CMainFrame::SetMainWindowCaption(const CString& text) {
    setWindowTitle(ToQString(text) + QStringLiteral("[*]"));
    ShowModifiedMark();
}

QString CMainFrame::StartFolder() const {
    const QString last = QSettings().value(kLastFolderKey).toString();
    return !last.isEmpty() && QFileInfo(last).isDir() ? last : QDir::homePath();
}

void CMainFrame::RememberFolder(const QString& chosen) {
    QSettings().setValue(kLastFolderKey, QFileInfo(chosen).absolutePath());
}

bool CMainFrame::RunTimeShiftDialog(double& offset) {
    CTimeShiftInputDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted) return false;
    offset = dialog.m_dOffset;
    return true;
}

bool CMainFrame::RunMergeRepeatsDialog(double& seconds, bool& loose) {
    CMergeRepeatsDialog dialog(seconds, loose, this);
    if (dialog.exec() != QDialog::Accepted) return false;
    seconds = dialog.Seconds();
    loose = dialog.Loose();
    return true;
}

void CMainFrame::BeginProgress(bool cancellable) { m_pProgress->Begin(cancellable); }

bool CMainFrame::ShowProgress(const CString& what, long long done, long long total) {
    return m_pProgress->Show(ToQString(what), done, total);
}

void CMainFrame::EndProgress() { m_pProgress->End(); }

void CMainFrame::ShowStatusMessage(const CString& text) {
    m_wndStatusBar->showMessage(ToQString(text));
}

bool CMainFrame::IsShowingProgress() const { return m_pProgress->IsRunning(); }

QProgressBar* CMainFrame::ProgressBar() const { return m_pProgress->Bar(); }

// While a load may still be stopped the document must not change under it: everything that
// takes input is locked; the menus still open, with their commands greyed.
void CMainFrame::LockForLongWork(bool locked) {
    centralWidget()->setEnabled(!locked);
    for (QToolBar* bar : findChildren<QToolBar*>()) bar->setEnabled(!locked);
    for (QDockWidget* dock : findChildren<QDockWidget*>()) dock->setEnabled(!locked);
    if (locked) {
        for (auto& [id, action] : m_Actions) action->setEnabled(false);
    } else {
        UpdateCommandStates();
    }
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // Closing during a load that may be stopped stops it; the window stays.
    if (m_pProgress->IsCancellable()) {
        m_pProgress->Cancel();
        event->ignore();
        return;
    }
    if (!m_doc.SaveModified()) {
        event->ignore();
        return;
    }
    SaveLayout();
    event->accept();
}

namespace {

// Accepts a drag of files as a copy, else as a link; never as a move, which would have the
// source delete the user's file. False when the source offers neither.
bool AcceptAsCopy(QDropEvent& event) {
    const Qt::DropActions offered = event.possibleActions();
    if (!event.mimeData()->hasUrls() || !(offered & (Qt::CopyAction | Qt::LinkAction))) {
        event.ignore();
        return false;
    }
    event.setDropAction(offered & Qt::CopyAction ? Qt::CopyAction : Qt::LinkAction);
    event.accept();
    return true;
}

}  // namespace

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) { AcceptAsCopy(*event); }

void CMainFrame::dragMoveEvent(QDragMoveEvent* event) { AcceptAsCopy(*event); }

void CMainFrame::dropEvent(QDropEvent* event) {
    if (m_pProgress->IsCancellable() || !AcceptAsCopy(*event)) return;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            emit fileDropped(LocalFileOfUrl(url));
            return;
        }
    }
}

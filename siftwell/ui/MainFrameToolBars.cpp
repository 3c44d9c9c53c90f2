// SPDX-License-Identifier: MIT
// The main frame's toolbar customisation: the customise command and its dialog, the user
// toolbars, the reset of the standard toolbar, quick customisation, the user images and the
// saved state of the toolbars.
#include <QDir>
#include <QMenu>
#include <QSettings>

#include "res/CommandIds.h"
#include "res/MenuResource.h"
#include "res/StringTable.h"
#include "ui/CustomMFCToolBar.h"
#include "ui/CustomizeDialog.h"
#include "ui/MainFrame.h"
#include "ui/QuickCustomize.h"
#include "ui/UserToolBars.h"

namespace {

// Toolbar resource 129 holds a second image set of the standard toolbar's layout.
constexpr unsigned kMainFrameHighColor = 129;

}  // namespace

void CMainFrame::SetUpCustomization() {
    OnCommand(ID_VIEW_CUSTOMIZE, [this](int) { OnViewCustomize(); });
    EnableCustomizeButton(*m_wndToolBar);
    m_pUserToolBars = std::make_unique<CUserToolBars>(
        *this, [this](CCustomMFCToolBar& toolbar) { EnableCustomizeButton(toolbar); });
    m_pQuickCustomize = std::make_unique<CQuickCustomize>([this] { return ToolBars(); });
    connect(m_pQuickCustomize.get(), &CQuickCustomize::changed, this, &CMainFrame::toolbarsChanged);

    if (m_UserImages.Load(QDir::current().filePath(QStringLiteral("UserImages.bmp"))))
        m_UserImages.SetImageSize(QSize(16, 16));

    QSettings settings;
    const ToolBarState::UserImageChoices images = ToolBarState::Restore(
        settings, *m_wndToolBar, *m_pUserToolBars, [this](unsigned id) { return CreateButton(id); },
        m_QueryConditions);
    for (const auto& [id, image] : images) SetUserImage(id, image);
}

QAction* CMainFrame::CustomizeAction() {
    return CreateAction(ID_VIEW_CUSTOMIZE, LoadResString(IDS_CUSTOMIZE));
}

void CMainFrame::EnableCustomizeButton(CCustomMFCToolBar& toolbar) {
    toolbar.EnableCustomizeButton(CustomizeAction());
}

void CMainFrame::OnViewCustomize() {
    if (!m_pCustomizeDialog) m_pCustomizeDialog = new CCustomizeDialog(*this);
    m_pCustomizeDialog->show();
    m_pCustomizeDialog->raise();
    m_pCustomizeDialog->activateWindow();
}

CCustomizeDialog* CMainFrame::CustomizeDialog() const { return m_pCustomizeDialog; }

CCustomMFCToolBar* CMainFrame::OnToolbarCreateNew(const QString& name) {
    CCustomMFCToolBar* toolbar = m_pUserToolBars->Create(name);
    if (toolbar) toolbar->show();
    return toolbar;
}

void CMainFrame::OnToolbarReset(unsigned resource) {
    if (resource == IDR_MAINFRAME || resource == kMainFrameHighColor) InstallQueryControls();
}

bool CMainFrame::ResetToolBar(CCustomMFCToolBar& toolbar) {
    if (&toolbar != m_wndToolBar) return false;
    toolbar.LoadToolBar(MainToolbarResource(), [this](unsigned id) { return CommandAction(id); });
    OnToolbarReset(IDR_MAINFRAME);
    emit toolbarsChanged();
    return true;
}

QList<CCustomMFCToolBar*> CMainFrame::ToolBars() const {
    QList<CCustomMFCToolBar*> toolbars{m_wndToolBar};
    if (m_pUserToolBars) toolbars += m_pUserToolBars->ToolBars();
    return toolbars;
}

void CMainFrame::SetUserImage(unsigned id, int image) {
    QAction* action = CommandAction(id);
    if (!action) return;
    const QImage picture = m_UserImages.Image(image);
    if (picture.isNull()) {
        m_UserImageChoices.erase(id);
        action->setIcon(ToolbarImage(id));
    } else {
        m_UserImageChoices[id] = image;
        action->setIcon(QIcon(QPixmap::fromImage(picture)));
    }
}

int CMainFrame::UserImageOf(unsigned id) const {
    auto it = m_UserImageChoices.find(id);
    return it == m_UserImageChoices.end() ? -1 : it->second;
}

void CMainFrame::FillToolBarsMenu(QMenu* menu) {
    menu->clear();
    for (CCustomMFCToolBar* toolbar : ToolBars()) menu->addAction(toolbar->toggleViewAction());
    menu->addSeparator();
    menu->addAction(CustomizeAction());
}

QMenu* CMainFrame::createPopupMenu() {
    auto* menu = new QMenu(this);
    FillToolBarsMenu(menu);
    return menu;
}

// SPDX-License-Identifier: MIT
#include "ui/CustomizeDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <algorithm>

#include "res/CommandIds.h"
#include "res/MenuResource.h"
#include "ui/CommandText.h"
#include "ui/CustomMFCToolBar.h"
#include "ui/MainFrame.h"
#include "ui/UiText.h"
#include "ui/UserImages.h"
#include "ui/UserToolBars.h"

namespace {

// How a button is listed: as its button text, else its tooltip, else its number.
QString ButtonName(const QAction* button) {
    if (button->isSeparator()) return UiText(u"――― Separator ―――");
    QString name = button->iconText();
    if (name.isEmpty()) name = button->toolTip();
    if (name.isEmpty()) name = UiText(u"Command %1").arg(button->data().toUInt());
    return name;
}

void CollectCommands(const std::vector<MenuItemRes>& items, std::vector<unsigned>& commands) {
    for (const MenuItemRes& item : items) {
        CollectCommands(item.popup, commands);
        // The toolbar list and the recent files are lists of the frame's, not commands.
        if (item.id != 0 && item.id != ID_VIEW_TOOLBAR && item.id != ID_FILE_MRU_FILE1)
            commands.push_back(item.id);
    }
}

QPushButton* AddButton(QVBoxLayout* column, const QString& text) {
    auto* button = new QPushButton(text);
    column->addWidget(button);
    return button;
}

}  // namespace

CCustomizeDialog::CCustomizeDialog(CMainFrame& frame) : QDialog(&frame), m_frame(frame) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(UiText(u"Customize"));
    BuildCategories();
    BuildPrototypes();

    auto* columns = new QHBoxLayout;
    columns->addWidget(CreateToolBarsBox(), 2);
    columns->addWidget(CreateButtonsBox(), 3);
    columns->addWidget(CreateCommandsBox(), 2);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(CreateImagesBox());
    layout->addWidget(buttons);

    connect(&m_frame, &CMainFrame::toolbarsChanged, this, &CCustomizeDialog::Refresh);
    FillToolBars();
    SelectToolBar(m_frame.m_wndToolBar);
    FillCommands();
    resize(760, 480);
}

void CCustomizeDialog::BuildCategories() {
    Category all{UiText(u"All Commands"), {}};
    for (const MenuItemRes& popup : MainMenuResource()) {
        Category category{CommandButtonText(UiText(popup.text)), {}};
        CollectCommands(popup.popup, category.commands);
        all.commands.insert(all.commands.end(), category.commands.begin(), category.commands.end());
        m_Categories.push_back(category);
    }
    Category toolbar{m_frame.m_wndToolBar->windowTitle(), {}};
    for (unsigned id : MainToolbarResource())
        if (id != 0) toolbar.commands.push_back(id);
    all.commands.insert(all.commands.end(), toolbar.commands.begin(), toolbar.commands.end());
    m_Categories.push_back(toolbar);

    std::sort(all.commands.begin(), all.commands.end());
    all.commands.erase(std::unique(all.commands.begin(), all.commands.end()), all.commands.end());
    std::stable_sort(all.commands.begin(), all.commands.end(), [this](unsigned a, unsigned b) {
        return ButtonName(m_frame.CommandAction(a))
                   .localeAwareCompare(ButtonName(m_frame.CommandAction(b))) < 0;
    });
    m_Categories.push_back(all);
}

void CCustomizeDialog::BuildPrototypes() {
    for (const Category& category : m_Categories)
        for (unsigned id : category.commands) m_Prototypes[id] = m_frame.CommandAction(id);
    // The placeholders are offered as the controls that take their place on the toolbar.
    const std::pair<unsigned, unsigned> controls[] = {
        {ID_QUERY_CONDITION_PLACEHOLDER, ID_QUERY_CONDITION_COMBO},
        {ID_QUERY_VALUE_PLACEHOLDER, ID_QUERY_VALUE_EDIT}};
    for (auto [placeholder, control] : controls) {
        QAction* prototype = m_frame.CreateButton(control);
        prototype->setParent(this);
        m_Prototypes[placeholder] = prototype;
    }
}

QWidget* CCustomizeDialog::CreateToolBarsBox() {
    auto* box = new QGroupBox(UiText(u"&Toolbars"));
    auto* row = new QHBoxLayout(box);
    m_pToolBarList = new QListWidget;
    m_pToolBarList->setObjectName(QStringLiteral("toolbarList"));
    row->addWidget(m_pToolBarList);
    auto* column = new QVBoxLayout;
    m_pNew = AddButton(column, UiText(u"&New..."));
    m_pRename = AddButton(column, UiText(u"Rena&me..."));
    m_pDelete = AddButton(column, UiText(u"&Delete"));
    m_pReset = AddButton(column, UiText(u"&Reset..."));
    column->addStretch();
    row->addLayout(column);

    connect(m_pToolBarList, &QListWidget::currentRowChanged, this, [this] {
        if (!m_bFilling) FillButtons();
    });
    connect(m_pToolBarList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        CCustomMFCToolBar* toolbar = m_frame.ToolBars().value(m_pToolBarList->row(item));
        if (!m_bFilling && toolbar) toolbar->setVisible(item->checkState() == Qt::Checked);
    });
    connect(m_pNew, &QPushButton::clicked, this, &CCustomizeDialog::OnNewToolBar);
    connect(m_pRename, &QPushButton::clicked, this, &CCustomizeDialog::OnRenameToolBar);
    connect(m_pDelete, &QPushButton::clicked, this, &CCustomizeDialog::OnDeleteToolBar);
    connect(m_pReset, &QPushButton::clicked, this, &CCustomizeDialog::OnResetToolBar);
    return box;
}

QWidget* CCustomizeDialog::CreateButtonsBox() {
    auto* box = new QGroupBox(UiText(u"&Buttons of the toolbar"));
    auto* row = new QHBoxLayout(box);
    m_pButtonList = new QListWidget;
    m_pButtonList->setObjectName(QStringLiteral("buttonList"));
    m_pButtonList->setMinimumWidth(190);
    row->addWidget(m_pButtonList);
    auto* column = new QVBoxLayout;
    m_pUp = AddButton(column, UiText(u"Move &Up"));
    m_pDown = AddButton(column, UiText(u"Move Do&wn"));
    m_pRemove = AddButton(column, UiText(u"Remo&ve"));
    m_pSeparator = AddButton(column, UiText(u"Add &Separator"));
    column->addStretch();
    row->addLayout(column);

    connect(m_pButtonList, &QListWidget::currentRowChanged, this,
            &CCustomizeDialog::UpdateButtonStates);
    connect(m_pUp, &QPushButton::clicked, this, [this] { OnMoveButton(-1); });
    connect(m_pDown, &QPushButton::clicked, this, [this] { OnMoveButton(1); });
    connect(m_pRemove, &QPushButton::clicked, this, &CCustomizeDialog::OnRemoveButton);
    connect(m_pSeparator, &QPushButton::clicked, this, &CCustomizeDialog::OnAddSeparator);
    return box;
}

QWidget* CCustomizeDialog::CreateCommandsBox() {
    auto* box = new QGroupBox(UiText(u"C&ommands"));
    auto* column = new QVBoxLayout(box);
    m_pCategory = new QComboBox;
    m_pCategory->setObjectName(QStringLiteral("categoryCombo"));
    for (const Category& category : m_Categories) m_pCategory->addItem(category.name);
    column->addWidget(m_pCategory);
    m_pCommandList = new QListWidget;
    m_pCommandList->setObjectName(QStringLiteral("commandList"));
    column->addWidget(m_pCommandList, 1);
    m_pAdd = new QPushButton(UiText(u"&Add to Toolbar"));
    column->addWidget(m_pAdd);

    connect(m_pCategory, &QComboBox::currentIndexChanged, this, &CCustomizeDialog::FillCommands);
    connect(m_pCommandList, &QListWidget::currentRowChanged, this,
            &CCustomizeDialog::UpdateButtonStates);
    connect(m_pAdd, &QPushButton::clicked, this, &CCustomizeDialog::OnAddCommand);
    return box;
}

QWidget* CCustomizeDialog::CreateImagesBox() {
    auto* box = new QGroupBox(UiText(u"User &images (UserImages.bmp)"));
    auto* row = new QHBoxLayout(box);
    const CUserImages& images = m_frame.m_UserImages;
    m_pImageList = new QListWidget;
    m_pImageList->setObjectName(QStringLiteral("imageList"));
    m_pImageList->setIconSize(QSize(16, 16));
    m_pImageList->setFlow(QListView::LeftToRight);
    m_pImageList->setWrapping(false);
    m_pImageList->setUniformItemSizes(true);
    m_pImageList->setFixedHeight(44);
    for (int i = 0; i < images.GetCount(); ++i) {
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(images.Image(i))), QString());
        item->setToolTip(UiText(u"Image %1").arg(i + 1));
        m_pImageList->addItem(item);
    }
    if (images.GetCount() == 0) {
        m_pImageList->hide();
        row->addWidget(
            new QLabel(UiText(u"None: the current folder holds no readable UserImages.bmp.")));
    }
    row->addWidget(m_pImageList, 1);
    m_pUseImage = new QPushButton(UiText(u"Use Ima&ge"));
    m_pDefaultImage = new QPushButton(UiText(u"De&fault Image"));
    row->addWidget(m_pUseImage);
    row->addWidget(m_pDefaultImage);

    connect(m_pImageList, &QListWidget::currentRowChanged, this,
            &CCustomizeDialog::UpdateButtonStates);
    connect(m_pUseImage, &QPushButton::clicked, this, [this] { OnUseImage(true); });
    connect(m_pDefaultImage, &QPushButton::clicked, this, [this] { OnUseImage(false); });
    return box;
}

QAction* CCustomizeDialog::CommandButton(unsigned id) const {
    auto it = m_Prototypes.find(id);
    return it == m_Prototypes.end() ? nullptr : it->second;
}

CCustomMFCToolBar* CCustomizeDialog::SelectedToolBar() const {
    return m_frame.ToolBars().value(m_pToolBarList->currentRow());
}

void CCustomizeDialog::SelectToolBar(CCustomMFCToolBar* toolbar) {
    m_pToolBarList->setCurrentRow(int(m_frame.ToolBars().indexOf(toolbar)));
    FillButtons();
}

void CCustomizeDialog::Refresh() {
    CCustomMFCToolBar* toolbar = SelectedToolBar();
    const int row = m_pButtonList->currentRow();
    FillToolBars();
    const int index = int(m_frame.ToolBars().indexOf(toolbar));
    m_pToolBarList->setCurrentRow(index >= 0 ? index : 0);
    FillButtons();
    m_pButtonList->setCurrentRow(std::min(row, m_pButtonList->count() - 1));
}

void CCustomizeDialog::FillToolBars() {
    m_bFilling = true;
    m_pToolBarList->clear();
    for (CCustomMFCToolBar* toolbar : m_frame.ToolBars()) {
        auto* item = new QListWidgetItem(toolbar->windowTitle(), m_pToolBarList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(toolbar->isHidden() ? Qt::Unchecked : Qt::Checked);
    }
    m_bFilling = false;
}

void CCustomizeDialog::FillButtons() {
    m_pButtonList->clear();
    if (CCustomMFCToolBar* toolbar = SelectedToolBar())
        for (QAction* button : toolbar->Buttons())
            new QListWidgetItem(button->icon(), ButtonName(button), m_pButtonList);
    UpdateButtonStates();
}

void CCustomizeDialog::FillCommands() {
    m_pCommandList->clear();
    const int category = m_pCategory->currentIndex();
    if (category < 0) return;
    for (unsigned id : m_Categories[size_t(category)].commands) {
        const QAction* action = m_frame.CommandAction(id);
        auto* item = new QListWidgetItem(action->icon(), ButtonName(action), m_pCommandList);
        item->setData(Qt::UserRole, id);
    }
    UpdateButtonStates();
}

QAction* CCustomizeDialog::SelectedButton() const {
    CCustomMFCToolBar* toolbar = SelectedToolBar();
    return toolbar ? toolbar->Buttons().value(m_pButtonList->currentRow()) : nullptr;
}

unsigned CCustomizeDialog::SelectedCommand() const {
    const QListWidgetItem* item = m_pCommandList->currentItem();
    return item ? item->data(Qt::UserRole).toUInt() : 0;
}

void CCustomizeDialog::UpdateButtonStates() {
    CCustomMFCToolBar* toolbar = SelectedToolBar();
    const bool isUser = m_frame.UserToolBars().IdOf(toolbar) != 0;
    m_pNew->setEnabled(!m_frame.UserToolBars().IsFull());
    m_pNew->setToolTip(m_frame.UserToolBars().IsFull()
                           ? UiText(u"All ten user toolbars exist; delete one first.")
                           : QString());
    m_pRename->setEnabled(isUser);
    m_pDelete->setEnabled(isUser);
    m_pReset->setEnabled(toolbar && toolbar == m_frame.m_wndToolBar);

    const int row = m_pButtonList->currentRow();
    const int count = m_pButtonList->count();
    m_pUp->setEnabled(row > 0);
    m_pDown->setEnabled(row >= 0 && row + 1 < count);
    m_pRemove->setEnabled(row >= 0);
    m_pSeparator->setEnabled(toolbar != nullptr);

    // A command's shared button shows once per toolbar; a control can be added again.
    const QAction* offered = CommandButton(SelectedCommand());
    const bool isControl = qobject_cast<const QWidgetAction*>(offered) != nullptr;
    m_pAdd->setEnabled(toolbar && offered && (isControl || !toolbar->Buttons().contains(offered)));

    const QAction* button = SelectedButton();
    const bool takesImage =
        button && !button->isSeparator() && !qobject_cast<const QWidgetAction*>(button);
    m_pUseImage->setEnabled(takesImage && m_pImageList->currentRow() >= 0);
    m_pDefaultImage->setEnabled(takesImage &&
                                m_frame.UserImageOf(CCustomMFCToolBar::CommandOf(button)) >= 0);
}

QAction* CCustomizeDialog::NewButtonFor(unsigned command) const {
    const QAction* offered = CommandButton(command);
    if (!offered) return nullptr;
    if (qobject_cast<const QWidgetAction*>(offered))
        return m_frame.CreateButton(CCustomMFCToolBar::CommandOf(offered));
    return m_frame.CommandAction(command);
}

void CCustomizeDialog::OnNewToolBar() {
    bool ok = false;
    const QString name =
        QInputDialog::getText(this, UiText(u"New Toolbar"), UiText(u"Toolbar name:"),
                              QLineEdit::Normal, m_frame.UserToolBars().NextName(), &ok)
            .trimmed();
    if (!ok) return;
    if (name.isEmpty()) {
        QMessageBox::warning(this, windowTitle(),
                             UiText(u"The toolbar was not created: it needs a name."));
        return;
    }
    CCustomMFCToolBar* toolbar = m_frame.OnToolbarCreateNew(name);
    if (!toolbar) {
        QMessageBox::warning(this, windowTitle(),
                             UiText(u"The toolbar was not created: all ten user toolbars "
                                    "exist already. Delete one first."));
        return;
    }
    FillToolBars();
    SelectToolBar(toolbar);
}

void CCustomizeDialog::OnRenameToolBar() {
    CCustomMFCToolBar* toolbar = SelectedToolBar();
    bool ok = false;
    const QString name =
        QInputDialog::getText(this, UiText(u"Rename Toolbar"), UiText(u"Toolbar name:"),
                              QLineEdit::Normal, toolbar->windowTitle(), &ok)
            .trimmed();
    if (!ok) return;
    if (name.isEmpty()) {
        QMessageBox::warning(this, windowTitle(),
                             UiText(u"The toolbar keeps its name: a name cannot be empty."));
        return;
    }
    m_frame.UserToolBars().Rename(toolbar, name);
    Refresh();
}

void CCustomizeDialog::OnDeleteToolBar() {
    CCustomMFCToolBar* toolbar = SelectedToolBar();
    const auto answer = QMessageBox::question(
        this, windowTitle(),
        UiText(u"Delete the toolbar '%1' with its buttons?").arg(toolbar->windowTitle()));
    if (answer != QMessageBox::Yes) return;
    m_frame.UserToolBars().Delete(toolbar);
    FillToolBars();
    SelectToolBar(m_frame.m_wndToolBar);
}

void CCustomizeDialog::OnResetToolBar() {
    CCustomMFCToolBar* toolbar = SelectedToolBar();
    const auto answer = QMessageBox::question(
        this, windowTitle(),
        UiText(u"Put the toolbar '%1' back to its original buttons?").arg(toolbar->windowTitle()));
    if (answer != QMessageBox::Yes) return;
    m_frame.ResetToolBar(*toolbar);
    Refresh();
}

void CCustomizeDialog::OnAddCommand() {
    CCustomMFCToolBar* toolbar = SelectedToolBar();
    QAction* button = NewButtonFor(SelectedCommand());
    if (!toolbar || !button) return;
    const int row = m_pButtonList->currentRow();
    const int index = row >= 0 ? row + 1 : m_pButtonList->count();
    toolbar->InsertButton(index, button);
    FillButtons();
    m_pButtonList->setCurrentRow(int(toolbar->Buttons().indexOf(button)));
}

void CCustomizeDialog::OnRemoveButton() {
    CCustomMFCToolBar* toolbar = SelectedToolBar();
    QAction* button = SelectedButton();
    if (!toolbar || !button) return;
    const int row = m_pButtonList->currentRow();
    toolbar->RemoveButton(button);
    FillButtons();
    m_pButtonList->setCurrentRow(std::min(row, m_pButtonList->count() - 1));
}

void CCustomizeDialog::OnMoveButton(int step) {
    CCustomMFCToolBar* toolbar = SelectedToolBar();
    QAction* button = SelectedButton();
    if (!toolbar || !button) return;
    const int index = m_pButtonList->currentRow() + step;
    toolbar->InsertButton(index, button);
    FillButtons();
    m_pButtonList->setCurrentRow(index);
}

void CCustomizeDialog::OnAddSeparator() {
    CCustomMFCToolBar* toolbar = SelectedToolBar();
    if (!toolbar) return;
    const int row = m_pButtonList->currentRow();
    QAction* separator = toolbar->InsertSeparator(row >= 0 ? row + 1 : -1);
    FillButtons();
    m_pButtonList->setCurrentRow(int(toolbar->Buttons().indexOf(separator)));
}

void CCustomizeDialog::OnUseImage(bool userImage) {
    QAction* button = SelectedButton();
    if (!button) return;
    const int row = m_pButtonList->currentRow();
    m_frame.SetUserImage(CCustomMFCToolBar::CommandOf(button),
                         userImage ? m_pImageList->currentRow() : -1);
    FillButtons();
    m_pButtonList->setCurrentRow(row);
}

// SPDX-License-Identifier: MIT
// The toolbar customisation dialog (command 126): lists the toolbars (shown or hidden), the
// buttons of the chosen toolbar and the commands by menu. The user adds commands, removes,
// moves and separates buttons, creates, renames and deletes user toolbars, resets the
// standard toolbar and gives buttons user images. Modeless; it destroys itself when closed.
#pragma once

#include <QDialog>
#include <map>

class CMainFrame;
class CCustomMFCToolBar;
class QAction;
class QComboBox;
class QListWidget;
class QPushButton;

class CCustomizeDialog : public QDialog {
    Q_OBJECT
public:
    // The dialog over frame's toolbars, the standard toolbar chosen.
    explicit CCustomizeDialog(CMainFrame& frame);

    // What the command list offers for command id: a condition combo with no items for
    // 32771, a value box for 32772, the command's action otherwise; null when not listed.
    QAction* CommandButton(unsigned id) const;
    // The toolbar whose buttons the dialog shows; null when none is chosen.
    CCustomMFCToolBar* SelectedToolBar() const;
    // Chooses toolbar in the toolbar list.
    void SelectToolBar(CCustomMFCToolBar* toolbar);
    // Reads the toolbars and their buttons again (after a change made outside the dialog).
    void Refresh();

private:
    struct Category {
        QString name;
        std::vector<unsigned> commands;
    };

    void BuildCategories();
    void BuildPrototypes();
    QWidget* CreateToolBarsBox();
    QWidget* CreateButtonsBox();
    QWidget* CreateCommandsBox();
    QWidget* CreateImagesBox();
    void FillToolBars();
    void FillButtons();
    void FillCommands();
    void UpdateButtonStates();
    QAction* SelectedButton() const;
    unsigned SelectedCommand() const;
    QAction* NewButtonFor(unsigned command) const;

    void OnNewToolBar();
    void OnRenameToolBar();
    void OnDeleteToolBar();
    void OnResetToolBar();
    void OnAddCommand();
    void OnRemoveButton();
    void OnMoveButton(int step);
    void OnAddSeparator();
    void OnUseImage(bool userImage);

    CMainFrame& m_frame;
    std::vector<Category> m_Categories;
    std::map<unsigned, QAction*> m_Prototypes;
    bool m_bFilling = false;

    QListWidget* m_pToolBarList;
    QPushButton* m_pNew;
    QPushButton* m_pRename;
    QPushButton* m_pDelete;
    QPushButton* m_pReset;
    QListWidget* m_pButtonList;
    QPushButton* m_pUp;
    QPushButton* m_pDown;
    QPushButton* m_pRemove;
    QPushButton* m_pSeparator;
    QComboBox* m_pCategory;
    QListWidget* m_pCommandList;
    QPushButton* m_pAdd;
    QListWidget* m_pImageList;
    QPushButton* m_pUseImage;
    QPushButton* m_pDefaultImage;
};

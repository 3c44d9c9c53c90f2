// SPDX-License-Identifier: MIT
#include "ui/ToolBarState.h"

#include <QComboBox>
#include <QDataStream>
#include <QIODevice>
#include <QSettings>
#include <QStringList>
#include <optional>
#include <vector>

#include "res/CommandIds.h"
#include "ui/CustomMFCToolBar.h"
#include "ui/QueryComboButton.h"
#include "ui/UserToolBars.h"

namespace {

// The block starts with its version; a block of another version is not read. Version 1 held
// the combo's item texts, version 2 only whether it had any.
constexpr quint32 kTextsSchema = 1;
constexpr quint32 kSchema = 2;
constexpr auto kStreamVersion = QDataStream::Qt_6_0;

const QString kGroup = QStringLiteral("Workspace/ToolBars");
const QString kStandardKey = QStringLiteral("Standard");
const QString kUserArray = QStringLiteral("User");
const QString kImagesGroup = QStringLiteral("UserImages");

// One item as stored: its command (0 for a separator) and, for the condition combo, whether
// it holds the conditions and the selected index.
struct SavedItem {
    quint32 command = 0;
    bool comboFilled = false;
    qint32 comboSelection = -1;
};

std::optional<std::vector<SavedItem>> ReadBlock(const QByteArray& block) {
    if (block.isEmpty()) return std::nullopt;
    QDataStream in(block);
    in.setVersion(kStreamVersion);
    quint32 schema = 0;
    quint32 count = 0;
    in >> schema >> count;
    if (in.status() != QDataStream::Ok || (schema != kSchema && schema != kTextsSchema))
        return std::nullopt;
    std::vector<SavedItem> items;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        SavedItem item;
        in >> item.command;
        if (item.command == ID_QUERY_CONDITION_COMBO) {
            if (schema == kTextsSchema) {
                QStringList texts;
                in >> texts;
                item.comboFilled = !texts.isEmpty();
            } else {
                in >> item.comboFilled;
            }
            in >> item.comboSelection;
        }
        items.push_back(item);
    }
    if (in.status() != QDataStream::Ok || !in.atEnd()) return std::nullopt;
    return items;
}

}  // namespace

namespace ToolBarState {

QByteArray SaveButtons(const CCustomMFCToolBar& toolbar) {
    QByteArray block;
    QDataStream out(&block, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    const QList<QAction*> buttons = toolbar.Buttons();
    out << kSchema << quint32(buttons.size());
    for (QAction* button : buttons) {
        const quint32 command = CCustomMFCToolBar::CommandOf(button);
        out << command;
        if (command != ID_QUERY_CONDITION_COMBO) continue;
        bool filled = false;
        qint32 selection = -1;
        if (auto* combo = qobject_cast<CQueryComboButton*>(button)) {
            filled = combo->Combo()->count() > 0;
            selection = combo->GetCurSel();
        }
        out << filled << selection;
    }
    return block;
}

bool LoadButtons(CCustomMFCToolBar& toolbar, const QByteArray& block,
                 const ButtonFactory& buttonFor, const QStringList& conditions) {
    const auto items = ReadBlock(block);
    if (!items) return false;
    toolbar.RemoveAllButtons();
    for (const SavedItem& item : *items) {
        if (item.command == 0) {
            toolbar.InsertSeparator(-1);
            continue;
        }
        QAction* button = buttonFor(item.command);
        if (!button) continue;
        toolbar.InsertButton(-1, button);
        if (auto* combo = qobject_cast<CQueryComboButton*>(button)) {
            combo->RemoveAllItems();
            const QStringList& items = item.comboFilled ? conditions : QStringList();
            for (const QString& text : items) combo->AddItem(text);
            const bool selectable = item.comboSelection >= 0 && item.comboSelection < items.size();
            combo->SelectItem(selectable ? item.comboSelection : -1);
        }
    }
    return true;
}

void Save(QSettings& settings, const CCustomMFCToolBar& standard, const CUserToolBars& user,
          const UserImageChoices& images) {
    settings.remove(kGroup);
    settings.beginGroup(kGroup);
    settings.setValue(kStandardKey, SaveButtons(standard));
    const QList<CCustomMFCToolBar*> toolbars = user.ToolBars();
    settings.beginWriteArray(kUserArray, int(toolbars.size()));
    for (int i = 0; i < toolbars.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(QStringLiteral("Id"), user.IdOf(toolbars[i]));
        settings.setValue(QStringLiteral("Name"), toolbars[i]->windowTitle());
        settings.setValue(QStringLiteral("Buttons"), SaveButtons(*toolbars[i]));
    }
    settings.endArray();
    settings.beginGroup(kImagesGroup);
    for (const auto& [command, image] : images) settings.setValue(QString::number(command), image);
    settings.endGroup();
    settings.endGroup();
}

UserImageChoices Restore(QSettings& settings, CCustomMFCToolBar& standard, CUserToolBars& user,
                         const ButtonFactory& buttonFor, const QStringList& conditions) {
    UserImageChoices images;
    settings.beginGroup(kGroup);
    LoadButtons(standard, settings.value(kStandardKey).toByteArray(), buttonFor, conditions);
    const int count = settings.beginReadArray(kUserArray);
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        CCustomMFCToolBar* toolbar = user.Create(settings.value(QStringLiteral("Name")).toString(),
                                                 settings.value(QStringLiteral("Id")).toUInt());
        if (toolbar)
            LoadButtons(*toolbar, settings.value(QStringLiteral("Buttons")).toByteArray(),
                        buttonFor, conditions);
    }
    settings.endArray();
    settings.beginGroup(kImagesGroup);
    for (const QString& key : settings.childKeys()) {
        bool isNumber = false;
        const unsigned command = key.toUInt(&isNumber);
        if (isNumber) images[command] = settings.value(key).toInt();
    }
    settings.endGroup();
    settings.endGroup();
    return images;
}

}  // namespace ToolBarState

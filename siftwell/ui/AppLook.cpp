// SPDX-License-Identifier: MIT
#include "ui/AppLook.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include "res/CommandIds.h"
#include "ui/ReadableCheckStyle.h"

namespace {

// Colours of one look: window and button faces, bars as a gradient, menu text, selection,
// caption bar, and the standard toolbar's own gradient when it differs from the bars' (empty:
// the same).
struct LookRes {
    unsigned id;
    const char* style;
    const char* window;
    const char* barTop;
    const char* barBottom;
    const char* barText;
    const char* highlight;
    const char* highlightText;
    const char* caption;
    const char* toolTop = "";
    const char* toolBottom = "";
};

const LookRes kLooks[] = {
    // Classic grey: no gradients, navy selection.
    {ID_VIEW_APPLOOK_WIN_2000, "Windows", "#d4d0c8", "#d4d0c8", "#d4d0c8", "#000000", "#0a246a",
     "#ffffff", "#ffffe1"},
    // Flat light bars with a lilac selection.
    {ID_VIEW_APPLOOK_OFF_XP, "Fusion", "#f7f6f3", "#fcfcfb", "#efedea", "#000000", "#b6bdd2",
     "#000000", "#f7f6f3"},
    // Beige bars, blue selection.
    {ID_VIEW_APPLOOK_WIN_XP, "Fusion", "#ece9d8", "#fbfaf6", "#e3e0cf", "#000000", "#316ac5",
     "#ffffff", "#fffde8"},
    // Blue bars with a strong gradient, orange selection.
    {ID_VIEW_APPLOOK_OFF_2003, "Fusion", "#dde9f7", "#e3efff", "#9ebbee", "#000000", "#ffc76f",
     "#000000", "#e3efff"},
    // Light warm grey bars, pale blue selection.
    {ID_VIEW_APPLOOK_VS_2005, "Fusion", "#f0efe6", "#fafaf7", "#dcd9c8", "#000000", "#c1d2ee",
     "#000000", "#f0efe6"},
    // Light blue bars, golden selection.
    {ID_VIEW_APPLOOK_OFF_2007_BLUE, "Fusion", "#d7e6f8", "#e4efff", "#bfdbff", "#15428b", "#ffd86b",
     "#000000", "#e8f1fc"},
    // Dark bars with light text; the toolbar a light silver band, since the button images are
    // drawn for light faces.
    {ID_VIEW_APPLOOK_OFF_2007_BLACK, "Fusion", "#535353", "#6a6a6a", "#353535", "#ffffff",
     "#ffd86b", "#000000", "#d9d9d9", "#e4e4e4", "#c4c4c4"},
    // Silver bars.
    {ID_VIEW_APPLOOK_OFF_2007_SILVER, "Fusion", "#e5e8ee", "#f6f7f9", "#cbd1db", "#000000",
     "#ffd86b", "#000000", "#eef0f4"},
    // Aqua bars.
    {ID_VIEW_APPLOOK_OFF_2007_AQUA, "Fusion", "#d5e2ec", "#e9f1f8", "#a9c3d8", "#0b3a5c", "#ffd86b",
     "#000000", "#e4eef5"},
};

const LookRes& Find(unsigned look) {
    for (const LookRes& res : kLooks)
        if (res.id == look) return res;
    return Find(AppLook::Default);
}

QString Gradient(const char* top, const char* bottom) {
    return QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)")
        .arg(QLatin1String(top), QLatin1String(bottom));
}

bool HasOwnToolBar(const LookRes& look) { return *look.toolTop != '\0'; }

QString StyleSheet(const LookRes& look) {
    const QString bar = Gradient(look.barTop, look.barBottom);
    const QString tool = HasOwnToolBar(look) ? Gradient(look.toolTop, look.toolBottom) : bar;
    return QStringLiteral(
               "QMenuBar { background: %1; color: %2; }"
               "QMenuBar::item { background: transparent; color: %2; padding: 3px 8px; }"
               "QMenuBar::item:selected { background: %3; color: %4; }"
               "QToolBar { background: %6; border: none; spacing: 2px; padding: 2px; }"
               "QToolBar QToolButton:hover { background: %3; }"
               "QStatusBar { background: %1; color: %2; }"
               "QStatusBar QLabel { color: %2; }"
               "#CaptionBar { background: %5; }"
               "#CaptionBar QLabel { color: black; }")
        .arg(bar, look.barText, look.highlight, look.highlightText, look.caption, tool);
}

}  // namespace

namespace AppLook {

bool IsKnown(unsigned look) {
    return look >= ID_VIEW_APPLOOK_WIN_2000 && look <= ID_VIEW_APPLOOK_OFF_2007_AQUA;
}

ToolBarFace ToolBarColors(unsigned look) {
    const LookRes& res = Find(look);
    if (HasOwnToolBar(res)) return {QColor(res.toolTop), QColor(res.toolBottom)};
    return {QColor(res.barTop), QColor(res.barBottom)};
}

void Apply(unsigned look, QWidget& frame) {
    const LookRes& res = Find(look);
    const auto* current = qobject_cast<const QProxyStyle*>(QApplication::style());
    if (!current ||
        current->baseStyle()->name().compare(QLatin1String(res.style), Qt::CaseInsensitive) != 0)
        QApplication::setStyle(
            new CReadableCheckStyle(QStyleFactory::create(QLatin1String(res.style))));

    QPalette palette = QApplication::style()->standardPalette();
    palette.setColor(QPalette::Window, QColor(res.window));
    palette.setColor(QPalette::Button, QColor(res.window));
    palette.setColor(QPalette::Highlight, QColor(res.highlight));
    palette.setColor(QPalette::HighlightedText, QColor(res.highlightText));
    if (QColor(res.window).lightness() < 128) {
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText})
            palette.setColor(role, Qt::white);
        // Links (the About dialog's) light enough to stand out from the dark face.
        palette.setColor(QPalette::Link, QColor("#9cc3ff"));
    }
    QApplication::setPalette(palette);
    frame.setStyleSheet(StyleSheet(res));
}

}  // namespace AppLook

// SPDX-License-Identifier: MIT
#include "ui/AboutDlg.h"

#include <QDesktopServices>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

#include "ui/DialogUnits.h"
#include "ui/UiText.h"

const char* const CAboutDlg::LinkTarget = "https://example.org/fetchlore";

CAboutDlg::CAboutDlg(const QIcon& icon, QWidget* parent) : QDialog(parent), m_pLink(nullptr) {
    setWindowTitle(UiText(u"About Siftwell"));
    const DialogUnits units(font());
    setFixedSize(units.ToPixels(170, 172));

    const QRect iconRect = units.ToPixels(14, 14, 21, 20);
    auto* picture = new QLabel(this);
    picture->setPixmap(icon.pixmap(32, 32));
    picture->setGeometry(QRect(iconRect.topLeft(), QSize(32, 32)));

    const struct {
        QString text;
        QRect rect;
    } labels[] = {
        {UiText(u"Siftwell, Version 1.0"), units.ToPixels(42, 14, 114, 8)},
        {UiText(u"A filter for bullet comments"), units.ToPixels(42, 26, 114, 8)},
        {UiText(u"Opens: site, Niconico, compact"), units.ToPixels(42, 38, 124, 8)},
        {UiText(u"Saves: site, compact"), units.ToPixels(42, 48, 124, 8)},
        {UiText(u"Questions and reports:"), units.ToPixels(43, 69, 96, 8)},
        {UiText(u"see README"), units.ToPixels(43, 85, 50, 8)},
        {UiText(u"Siftwell 也可以直接导出 ASS 字幕"), units.ToPixels(29, 133, 130, 8)},
    };
    for (const auto& label : labels) {
        auto* line = new QLabel(label.text, this);
        line->setTextFormat(Qt::PlainText);
        line->setGeometry(label.rect);
    }

    auto* ok = new QPushButton(UiText(u"OK"), this);
    ok->setGeometry(units.ToPixels(113, 150, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    m_pLink = new QLabel(UiText(u"修改完成后的弹幕可以由<br><a href=\"%1\">Fetchlore</a><br>"
                                "转换为本地可播放的字幕文件")
                             .arg(QLatin1String(LinkTarget)),
                         this);
    m_pLink->setTextFormat(Qt::RichText);
    m_pLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    m_pLink->setFocusPolicy(Qt::TabFocus);
    m_pLink->setGeometry(units.ToPixels(29, 101, 122, 30));
    // The desktop's URL handler opens the target; a failure there is the desktop's to report.
    connect(m_pLink, &QLabel::linkActivated, this,
            [](const QString& target) { QDesktopServices::openUrl(QUrl(target)); });
}

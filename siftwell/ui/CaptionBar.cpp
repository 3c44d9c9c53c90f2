// SPDX-License-Identifier: MIT
#include "ui/CaptionBar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

#include "ui/QtText.h"

CCaptionBar::CCaptionBar(const QPixmap& image, const QString& tipTitle, const QString& tipText,
                         QWidget* parent)
    : QFrame(parent), m_pImage(new QLabel(this)), m_pText(new QLabel(this)) {
    setObjectName("CaptionBar");
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    m_pImage->setPixmap(image);
    m_pImage->setToolTip(
        QStringLiteral("<b>%1</b><br>%2").arg(tipTitle.toHtmlEscaped(), tipText.toHtmlEscaped()));
    m_pImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pText->setTextFormat(Qt::PlainText);
    m_pText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long line is cut to the bar's width instead of widening the window.
    m_pText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_pText->setMinimumWidth(1);
    m_pText->installEventFilter(this);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(8);
    layout->addWidget(m_pImage);
    layout->addWidget(m_pText, 1);
}

void CCaptionBar::SetText(const QString& text) {
    m_strText = text;
    m_strText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    ShowFitting();
}

QString CCaptionBar::GetText() const { return m_strText; }

QString CCaptionBar::ShownText() const { return m_pText->text(); }

QString CCaptionBar::CutText() const { return ShownText() == m_strText ? QString() : m_strText; }

bool CCaptionBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pText && event->type() == QEvent::Resize) ShowFitting();
    return QFrame::eventFilter(watched, event);
}

void CCaptionBar::ShowFitting() {
    QStringList lines = m_strText.split(QLatin1Char('\n'));
    if (lines.size() > MaxLines) {
        const QString last = lines.last();
        lines = lines.mid(0, MaxLines - 1);
        lines << QStringLiteral("… ") + last;
    }
    // Before the first layout the label has no width yet: nothing is cut then.
    const int width = m_pText->width();
    if (width > 1)
        for (QString& line : lines)
            line = m_pText->fontMetrics().elidedText(line, Qt::ElideRight, width);
    m_pText->setText(lines.join(QLatin1Char('\n')));
    m_pText->setToolTip(CutText().isEmpty() ? QString() : PlainToolTip(m_strText));
}

#include "ui/CaptionBar.h"

#include <QHBoxLayout>
#include <QLabel>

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

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(8);
    layout->addWidget(m_pImage);
    layout->addWidget(m_pText, 1);
}

void CCaptionBar::SetText(const QString& text) {
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_pText->setText(lines);
}

QString CCaptionBar::GetText() const { return m_pText->text(); }

// The caption (message) bar above the list: a small picture with a tooltip and a text of
// one or more lines, left-aligned.
#pragma once

#include <QFrame>

class QLabel;

class CCaptionBar : public QFrame {
    Q_OBJECT
public:
    // A bar showing image (its tooltip: a bold title, then text) and no text yet.
    CCaptionBar(const QPixmap& image, const QString& tipTitle, const QString& tipText,
                QWidget* parent = nullptr);

    // Shows text left-aligned; "\r\n" and "\n" both break the line.
    void SetText(const QString& text);
    // The text shown, lines separated by "\n".
    QString GetText() const;

private:
    QLabel* m_pImage;
    QLabel* m_pText;
};

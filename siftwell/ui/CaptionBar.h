// SPDX-License-Identifier: MIT
// The caption (message) bar above the list: a small picture with a tooltip and a text of
// one or more lines, left-aligned. It is never more than three lines high: a longer text, or
// a line wider than the bar, is cut short and shows whole in the text's tooltip.
#pragma once

#include <QFrame>

class QLabel;

class CCaptionBar : public QFrame {
    Q_OBJECT
public:
    // The most lines the bar shows.
    static constexpr int MaxLines = 3;

    // A bar showing image (its tooltip: a bold title, then text) and no text yet.
    CCaptionBar(const QPixmap& image, const QString& tipTitle, const QString& tipText,
                QWidget* parent = nullptr);

    // Shows text left-aligned; "\r\n" and "\n" both break the line. Beyond MaxLines the bar
    // shows the first lines and, after "…", the last one.
    void SetText(const QString& text);
    // The whole text last set, lines separated by "\n".
    QString GetText() const;
    // The text the bar shows now, lines separated by "\n".
    QString ShownText() const;
    // The whole text while the bar shows it cut short; empty when it shows it all.
    QString CutText() const;

protected:
    // Lines are cut again when the text's width changes.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowFitting();

    QLabel* m_pImage;
    QLabel* m_pText;
    QString m_strText;
};

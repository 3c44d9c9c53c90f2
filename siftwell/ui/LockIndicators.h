// The status bar's Caps Lock, Num Lock and Scroll Lock panes. Each shows its text while its
// key is on; a key whose state the system does not expose (no keyboard LED under
// /sys/class/leds) gets no pane.
#pragma once

#include <QStringList>
#include <QWidget>
#include <vector>

class QLabel;

class CLockIndicators : public QWidget {
    Q_OBJECT
public:
    // Panes with the texts for Caps Lock, Num Lock and Scroll Lock, in that order, for the
    // keyboard LEDs found under ledFolder.
    CLockIndicators(const QStringList& texts, QWidget* parent = nullptr,
                    const QString& ledFolder = QStringLiteral("/sys/class/leds"));

    // Reads the keys' states again and shows them.
    void Refresh();
    // The texts the panes show now, one per key found; empty for a key that is off.
    QStringList Texts() const;

private:
    struct Pane {
        QLabel* label;
        QString text;
        QString ledFile;
    };
    std::vector<Pane> m_panes;
};

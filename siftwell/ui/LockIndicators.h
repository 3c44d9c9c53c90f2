// SPDX-License-Identifier: MIT
// The status bar's Caps Lock, Num Lock and Scroll Lock panes. Each shows its text while its
// key is on. A key's state is read from its keyboard LED under /sys/class/leds, else from the
// X server's keyboard indicators when the program runs on X; a key whose state neither
// exposes gets no pane.
#pragma once

#include <QStringList>
#include <QWidget>
#include <vector>

#include "ui/XkbLocks.h"

class QLabel;

class CLockIndicators : public QWidget {
    Q_OBJECT
public:
    // Panes with the texts for Caps Lock, Num Lock and Scroll Lock, in that order, for the
    // keys whose LED is found under ledFolder or whose indicator the X server has.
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
        // The LED's brightness file; empty when the X server's indicator tells the state.
        QString ledFile;
        const char* indicator;
    };
    bool IsOn(const Pane& pane) const;

    CXkbLocks m_xkb;
    std::vector<Pane> m_panes;
};

// SPDX-License-Identifier: MIT
#include "ui/LockIndicators.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

namespace {

// The brightness file of the first keyboard LED named like "input3::capslock"; empty if none.
QString FindLed(const QString& folder, const QString& name) {
    const QDir leds(folder);
    const QStringList entries = leds.entryList({QStringLiteral("*::") + name}, QDir::AllEntries);
    return entries.isEmpty() ? QString() : leds.filePath(entries.front() + "/brightness");
}

bool IsLedOn(const QString& file) {
    QFile led(file);
    return led.open(QIODevice::ReadOnly) && led.readAll().trimmed().toInt() > 0;
}

}  // namespace

CLockIndicators::CLockIndicators(const QStringList& texts, QWidget* parent,
                                 const QString& ledFolder)
    : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Each key's LED name and the name of its indicator on an X server.
    const struct {
        const char* led;
        const char* indicator;
    } keys[] = {{"capslock", "Caps Lock"}, {"numlock", "Num Lock"}, {"scrolllock", "Scroll Lock"}};
    for (int i = 0; i < 3 && i < texts.size(); ++i) {
        const QString file = FindLed(ledFolder, QLatin1String(keys[i].led));
        if (file.isEmpty() && !m_xkb.IsAvailable()) continue;
        auto* label = new QLabel(this);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(texts[i]) + 8);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
        m_panes.push_back({label, texts[i], file, keys[i].indicator});
    }
    if (m_panes.empty()) return;
    Refresh();
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &CLockIndicators::Refresh);
    timer->start(300);
}

void CLockIndicators::Refresh() {
    for (const Pane& pane : m_panes) pane.label->setText(IsOn(pane) ? pane.text : QString());
}

bool CLockIndicators::IsOn(const Pane& pane) const {
    return pane.ledFile.isEmpty() ? m_xkb.IsOn(pane.indicator) : IsLedOn(pane.ledFile);
}

QStringList CLockIndicators::Texts() const {
    QStringList texts;
    for (const Pane& pane : m_panes) texts << pane.label->text();
    return texts;
}

// SPDX-License-Identifier: MIT
// The status bar's permanent counts pane: how many comments the document holds, how many the
// list shows and how many are ticked ("共 %1 条 · 显示 %2 条 · 已勾选 %3 条", translated).
#pragma once

#include <QLabel>

class CSiftwellDoc;

class CCountsPane : public QLabel {
    Q_OBJECT
public:
    // A pane over doc's records and result list (doc outlives the pane), showing the counts
    // of the moment.
    explicit CCountsPane(const CSiftwellDoc& doc, QWidget* parent = nullptr);

    // Counts again at once and shows the result.
    void Recount();
    // Counts again once control returns to the event loop; many calls before then count once,
    // so that ticking a thousand rows costs one count.
    void RecountLater();

private:
    const CSiftwellDoc& m_doc;
    bool m_bPending = false;
};

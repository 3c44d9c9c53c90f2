// SPDX-License-Identifier: MIT
// Quick customisation: with Alt held, the left mouse button drags a toolbar item to another
// place on the same or another toolbar; dropped off every toolbar, the item is removed.
// An Alt click on an item does not run its command.
#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>

class CCustomMFCToolBar;
class QAction;

class CQuickCustomize : public QObject {
    Q_OBJECT
public:
    // Watches the items of the toolbars that toolbars lists at the moment of each press.
    explicit CQuickCustomize(std::function<QList<CCustomMFCToolBar*>()> toolbars,
                             QObject* parent = nullptr);

    // Puts item of source at the global point: before the item under the point (after it
    // when the point is in its second half), at the end of a toolbar's empty part, or off
    // source when no toolbar is there. Announces changed when something moved.
    void Drop(CCustomMFCToolBar& source, QAction* item, QPoint global);

signals:
    // An item moved or was removed.
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CCustomMFCToolBar* ToolBarOf(QObject* object) const;
    CCustomMFCToolBar* ToolBarAt(QPoint global) const;
    void EndDrag();

    std::function<QList<CCustomMFCToolBar*>()> m_toolbars;
    QPointer<CCustomMFCToolBar> m_source;
    QPointer<QAction> m_item;
    QPoint m_start;
    bool m_bDragging = false;
};

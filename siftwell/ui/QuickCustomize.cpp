// SPDX-License-Identifier: MIT
#include "ui/QuickCustomize.h"

#include <QApplication>
#include <QMouseEvent>

#include "ui/CustomMFCToolBar.h"

namespace {

// The item of toolbar at point (toolbar coordinates); null over the handle, the gaps and the
// customise button. Unlike QToolBar::actionAt, it finds controls by their inner widgets too.
QAction* ItemAt(const CCustomMFCToolBar& toolbar, QPoint point) {
    QWidget* widget = toolbar.childAt(point);
    while (widget && widget->parentWidget() != &toolbar) widget = widget->parentWidget();
    if (!widget) return nullptr;
    for (QAction* item : toolbar.Buttons())
        if (toolbar.widgetForAction(item) == widget) return item;
    return nullptr;
}

}  // namespace

CQuickCustomize::CQuickCustomize(std::function<QList<CCustomMFCToolBar*>()> toolbars,
                                 QObject* parent)
    : QObject(parent), m_toolbars(std::move(toolbars)) {
    // The items are widgets of their own (buttons, combo, field): their presses reach only
    // a filter on the whole application.
    qApp->installEventFilter(this);
}

CCustomMFCToolBar* CQuickCustomize::ToolBarOf(QObject* object) const {
    const QList<CCustomMFCToolBar*> toolbars = m_toolbars();
    for (; object; object = object->parent())
        if (auto* toolbar = qobject_cast<CCustomMFCToolBar*>(object))
            return toolbars.contains(toolbar) ? toolbar : nullptr;
    return nullptr;
}

CCustomMFCToolBar* CQuickCustomize::ToolBarAt(QPoint global) const {
    for (CCustomMFCToolBar* toolbar : m_toolbars())
        if (toolbar->isVisible() && toolbar->rect().contains(toolbar->mapFromGlobal(global)))
            return toolbar;
    return nullptr;
}

bool CQuickCustomize::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint global = mouse->globalPosition().toPoint();

    if (!m_item) {
        if ((type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick) ||
            mouse->button() != Qt::LeftButton || !(mouse->modifiers() & Qt::AltModifier))
            return false;
        CCustomMFCToolBar* toolbar = ToolBarOf(watched);
        if (!toolbar) return false;
        QAction* item = ItemAt(*toolbar, toolbar->mapFromGlobal(global));
        if (!item) return false;
        m_source = toolbar;
        m_item = item;
        m_start = global;
        m_bDragging = false;
        return true;
    }

    if (!(mouse->buttons() & Qt::LeftButton) && type != QEvent::MouseButtonRelease) {
        // The release went elsewhere (another window took the mouse): the drag is over.
        EndDrag();
        return false;
    }
    if (type == QEvent::MouseMove) {
        if (!m_bDragging &&
            (global - m_start).manhattanLength() >= QApplication::startDragDistance()) {
            m_bDragging = true;
            QApplication::setOverrideCursor(Qt::DragMoveCursor);
        }
        return true;
    }
    if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
        QPointer<CCustomMFCToolBar> source = m_source;
        QPointer<QAction> item = m_item;
        const bool dropped = m_bDragging;
        EndDrag();
        if (dropped && source && item) Drop(*source, item, global);
    }
    return true;
}

void CQuickCustomize::EndDrag() {
    if (m_bDragging) QApplication::restoreOverrideCursor();
    m_bDragging = false;
    m_item = nullptr;
    m_source = nullptr;
}

void CQuickCustomize::Drop(CCustomMFCToolBar& source, QAction* item, QPoint global) {
    CCustomMFCToolBar* target = ToolBarAt(global);
    if (!target) {
        source.RemoveButton(item);
        emit changed();
        return;
    }
    const QPoint local = target->mapFromGlobal(global);
    QAction* before = ItemAt(*target, local);
    if (before == item) return;
    if (before) {
        const QRect box = target->actionGeometry(before);
        const bool secondHalf = target->orientation() == Qt::Horizontal
                                    ? local.x() >= box.center().x()
                                    : local.y() >= box.center().y();
        if (secondHalf) {
            const QList<QAction*> items = target->Buttons();
            const qsizetype next = items.indexOf(before) + 1;
            before = next < items.size() ? items[next] : nullptr;
        }
        if (before == item) return;  // the item's own place
    }
    source.TakeButton(item);
    const qsizetype index = before ? target->Buttons().indexOf(before) : -1;
    target->InsertButton(int(index), item);
    emit changed();
}

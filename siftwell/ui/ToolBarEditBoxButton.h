// SPDX-License-Identifier: MIT
// The value box of the query toolbar (command 1001): a one-line text field. Enter in it is
// announced by entered, Escape by escaped; typing announces nothing.
#pragma once

#include <QWidgetAction>

class QLineEdit;

class CToolBarEditBoxButton : public QWidgetAction {
    Q_OBJECT
public:
    // An empty field with command 1001 and the given image.
    explicit CToolBarEditBoxButton(const QIcon& image, QObject* parent = nullptr);

    // The field's whole text.
    QString GetContentsText() const;
    // The field itself.
    QLineEdit* Edit() const { return m_pEdit; }

signals:
    // Enter was pressed in the field (command 1001, notification 0).
    void entered();
    // Escape was pressed in the field.
    void escaped();

protected:
    // Catches Escape in the field.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_pEdit;
};

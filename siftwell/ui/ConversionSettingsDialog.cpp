#include "ui/ConversionSettingsDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <variant>

#include "messages/Translate.h"
#include "ui/ConversionConfig.h"
#include "ui/QtText.h"
#include "ui/UiText.h"

namespace {

// A switch: an int member that is 0 or 1.
struct Switch {
    int CTunecraft::*member;
};
// A whole number within [low, high].
struct Whole {
    int CTunecraft::*member;
    int low, high;
};
// A decimal number within [low, high].
struct Decimal {
    double CTunecraft::*member;
    double low, high;
};
// A text.
struct Text {
    CString CTunecraft::*member;
};

struct SettingRow {
    const char16_t* label;
    std::variant<Switch, Whole, Decimal, Text> field;
};

// The conversion settings, in the order the dialog shows them.
const SettingRow kRows[] = {
    {N_(u"转换滚动弹幕"), Switch{&CTunecraft::m_IsTransNaka}},
    {N_(u"转换底部弹幕"), Switch{&CTunecraft::m_IsTransShita}},
    {N_(u"转换顶部弹幕"), Switch{&CTunecraft::m_IsTransUe}},
    {N_(u"视频宽度"), Whole{&CTunecraft::m_DefaultVideoWidth, 16, 7680}},
    {N_(u"视频高度"), Whole{&CTunecraft::m_DefaultVideoHeight, 16, 4320}},
    {N_(u"字体"), Text{&CTunecraft::m_FontName}},
    {N_(u"大字号"), Whole{&CTunecraft::m_FontSizeBig, 1, 500}},
    {N_(u"中字号"), Whole{&CTunecraft::m_FontSizeMedium, 1, 500}},
    {N_(u"小字号"), Whole{&CTunecraft::m_FontSizeSmall, 1, 500}},
    {N_(u"滚动弹幕显示时间（秒）"), Decimal{&CTunecraft::m_DisplayTimeNaka, 0.1, 60.0}},
    {N_(u"固定弹幕显示时间（秒）"), Decimal{&CTunecraft::m_DisplayTimeStatic, 0.1, 60.0}},
    {N_(u"大字行距"), Whole{&CTunecraft::m_LineSpacingBig, 0, 200}},
    {N_(u"中字行距"), Whole{&CTunecraft::m_LineSpacingMedium, 0, 200}},
    {N_(u"小字行距"), Whole{&CTunecraft::m_LineSpacingSmall, 0, 200}},
    {N_(u"大字字距"), Whole{&CTunecraft::m_WordSpacingBig, 0, 100}},
    {N_(u"中字字距"), Whole{&CTunecraft::m_WordSpacingMedium, 0, 100}},
    {N_(u"小字字距"), Whole{&CTunecraft::m_WordSpacingSmall, 0, 100}},
    {N_(u"起始宽度比例"), Decimal{&CTunecraft::m_StartFromWidthRate, 0.0, 1.0}},
    {N_(u"去掉行末半角空格"), Switch{&CTunecraft::m_TrimEndHalfBlank}},
    {N_(u"以 UTF-8 输出"), Switch{&CTunecraft::m_OutputIsUTF8}},
};

// Builds the editor of field showing config's value.
struct MakeEditor {
    const CTunecraft& config;
    QWidget* parent;
    QWidget* operator()(const Switch& f) const {
        auto* box = new QCheckBox(parent);
        box->setChecked(config.*f.member != 0);
        return box;
    }
    QWidget* operator()(const Whole& f) const {
        auto* box = new QSpinBox(parent);
        box->setRange(f.low, f.high);
        box->setValue(config.*f.member);
        return box;
    }
    QWidget* operator()(const Decimal& f) const {
        auto* box = new QDoubleSpinBox(parent);
        box->setRange(f.low, f.high);
        box->setDecimals(2);
        box->setSingleStep(0.1);
        box->setValue(config.*f.member);
        return box;
    }
    QWidget* operator()(const Text& f) const {
        return new QLineEdit(ToQString(config.*f.member), parent);
    }
};

// Stores the editor's value into config.
struct TakeValue {
    CTunecraft& config;
    QWidget* editor;
    void operator()(const Switch& f) const {
        config.*f.member = static_cast<QCheckBox*>(editor)->isChecked() ? 1 : 0;
    }
    void operator()(const Whole& f) const {
        config.*f.member = static_cast<QSpinBox*>(editor)->value();
    }
    void operator()(const Decimal& f) const {
        config.*f.member = static_cast<QDoubleSpinBox*>(editor)->value();
    }
    void operator()(const Text& f) const {
        config.*f.member = ToCString(static_cast<QLineEdit*>(editor)->text());
    }
};

}  // namespace

CConversionSettingsDialog::CConversionSettingsDialog(CConversionConfig& config, QWidget* parent)
    : QDialog(parent), m_config(config) {
    setWindowTitle(UiText(u"字幕转换设置"));
    auto* form = new QFormLayout(this);
    for (const SettingRow& row : kRows) {
        QWidget* editor = std::visit(MakeEditor{config.Config(), this}, row.field);
        editor->setAccessibleName(UiText(row.label));
        form->addRow(UiText(row.label), editor);
        m_editors.push_back(editor);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

QWidget* CConversionSettingsDialog::Editor(const QString& label) const {
    for (size_t i = 0; i < m_editors.size(); ++i)
        if (QString::fromUtf16(kRows[i].label) == label) return m_editors[i];
    return nullptr;
}

void CConversionSettingsDialog::accept() {
    CTunecraft edited(m_config.Config());
    for (size_t i = 0; i < m_editors.size(); ++i)
        std::visit(TakeValue{edited, m_editors[i]}, kRows[i].field);
    const QString problem = m_config.Store(edited);
    if (!problem.isEmpty()) {
        QMessageBox::critical(this, windowTitle(), problem);
        return;
    }
    QDialog::accept();
}

// SPDX-License-Identifier: MIT
#include "ui/ConversionSettingsDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "messages/Translate.h"
#include "ui/ConversionConfig.h"
#include "ui/QtText.h"
#include "ui/UiText.h"

namespace {

// The dialog's groups, in the order of OptionGroup.
const char16_t* const kGroupTitles[] = {N_(u"大小"), N_(u"时间"), N_(u"间距"), N_(u"输出")};

QString Translated(const char* text) { return QString::fromUtf8(TrUtf8(text)); }

// The tooltip of option: its help and its range.
QString TooltipOf(const SubtitleOption& option) {
    QString tip = Translated(option.help);
    if (option.kind != OptionKind::Switch)
        tip += QStringLiteral("\n") +
               UiText(u"范围：%1").arg(QString::fromStdString(DescribeRange(option)));
    return tip;
}

// A number as the editor shows it: whole, or with the option's decimals at most.
QString NumberText(const SubtitleOption& option, double value) {
    return option.kind == OptionKind::Whole ? QString::number(static_cast<long long>(value))
                                            : QString::number(value, 'g', 10);
}

}  // namespace

CConversionSettingsDialog::CConversionSettingsDialog(CConversionConfig& config,
                                                     std::optional<QSize> videoSize,
                                                     QWidget* parent)
    : QDialog(parent), m_config(config) {
    setWindowTitle(UiText(u"字幕转换设置"));
    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    layout->addLayout(columns);
    QFormLayout* forms[std::size(kGroupTitles)] = {};
    QVBoxLayout* column = nullptr;
    for (size_t group = 0; group < std::size(kGroupTitles); ++group) {
        // Two columns: sizes and times on the left, spacing and output on the right.
        if (group % 2 == 0) {
            column = new QVBoxLayout;
            columns->addLayout(column);
        }
        auto* box = new QGroupBox(UiText(kGroupTitles[group]), this);
        forms[group] = new QFormLayout(box);
        column->addWidget(box);
        if (group % 2 == 1) column->addStretch();
    }
    const SubtitleSettings& settings = config.Settings();
    for (const SubtitleOption& option : SubtitleOptionTable()) {
        if (!option.label) continue;
        const QString label = Translated(option.label);
        QWidget* editor = nullptr;
        QWidget* row = nullptr;
        if (option.kind == OptionKind::Switch) {
            editor = row = new QCheckBox(label, this);
        } else {
            editor = new QLineEdit(this);
            row = editor;
            if (option.unit) {
                row = new QWidget(this);
                auto* line = new QHBoxLayout(row);
                line->setContentsMargins(0, 0, 0, 0);
                line->addWidget(editor);
                line->addWidget(new QLabel(Translated(option.unit), row));
            }
        }
        editor->setAccessibleName(label);
        editor->setToolTip(TooltipOf(option));
        QFormLayout* form = forms[static_cast<size_t>(option.group)];
        if (option.kind == OptionKind::Switch)
            form->addRow(row);
        else
            form->addRow(label, row);
        m_fields.push_back({&option, editor});
        Show(m_fields.back(), GetOption(settings, option));
    }

    // The frame's size: the video's where it is known, else 16:9 at the width shown.
    auto* sizes = forms[static_cast<size_t>(OptionGroup::Sizes)];
    auto* proposals = new QHBoxLayout;
    if (videoSize && videoSize->isValid()) {
        auto* video = new QPushButton(
            UiText(u"用视频的尺寸（%1x%2）").arg(videoSize->width()).arg(videoSize->height()),
            this);
        connect(video, &QPushButton::clicked, this,
                [this, size = *videoSize] { ProposeSize(size.width(), size.height()); });
        proposals->addWidget(video);
    }
    auto* wide = new QPushButton(UiText(u"按宽度取 16:9 的高度"), this);
    connect(wide, &QPushButton::clicked, this, [this] {
        const int width = static_cast<QLineEdit*>(EditorOf("videoWidth"))->text().toInt();
        if (width > 0) ProposeSize(width, (width * 9 + 8) / 16);
    });
    proposals->addWidget(wide);
    sizes->addRow(proposals);

    m_problems = new QLabel(this);
    m_problems->setWordWrap(true);
    m_problems->setStyleSheet(QStringLiteral("color: #b00000"));
    m_problems->hide();
    layout->addWidget(m_problems);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* defaults = buttons->addButton(UiText(u"恢复默认值"), QDialogButtonBox::ResetRole);
    connect(defaults, &QPushButton::clicked, this, &CConversionSettingsDialog::RestoreDefaults);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void CConversionSettingsDialog::Show(const Field& field, const OptionValue& value) {
    if (auto* box = qobject_cast<QCheckBox*>(field.editor)) {
        box->setChecked(std::get<double>(value) != 0);
        return;
    }
    auto* edit = static_cast<QLineEdit*>(field.editor);
    if (const double* number = std::get_if<double>(&value))
        edit->setText(NumberText(*field.option, *number));
    else
        edit->setText(QString::fromStdU16String(std::get<std::u16string>(value)));
}

QWidget* CConversionSettingsDialog::Editor(const QString& label) const {
    for (const Field& field : m_fields)
        if (QString::fromUtf8(field.option->label) == label) return field.editor;
    return nullptr;
}

QWidget* CConversionSettingsDialog::EditorOf(const char* name) const {
    for (const Field& field : m_fields)
        if (field.option == FindSubtitleOption(name)) return field.editor;
    return nullptr;
}

QString CConversionSettingsDialog::Problems() const { return m_problems->text(); }

void CConversionSettingsDialog::RestoreDefaults() {
    for (const Field& field : m_fields) Show(field, DefaultOf(*field.option));
    m_problems->hide();
    m_problems->clear();
}

void CConversionSettingsDialog::ProposeSize(int width, int height) {
    for (const Field& field : m_fields) {
        if (field.option == FindSubtitleOption("videoWidth")) Show(field, double(width));
        if (field.option == FindSubtitleOption("videoHeight")) Show(field, double(height));
    }
}

void CConversionSettingsDialog::accept() {
    SubtitleSettings edited = m_config.Settings();
    QStringList problems;
    QWidget* first = nullptr;
    for (const Field& field : m_fields) {
        OptionValue value;
        if (auto* box = qobject_cast<QCheckBox*>(field.editor)) {
            value = box->isChecked() ? 1.0 : 0.0;
        } else {
            const std::string text =
                static_cast<QLineEdit*>(field.editor)->text().trimmed().toStdString();
            const CString problem = ReadDialogText(*field.option, text, value);
            if (!problem.IsEmpty()) {
                problems << ToQString(problem);
                if (!first) first = field.editor;
                continue;
            }
        }
        SetOption(edited, *field.option, value);
    }
    if (!problems.isEmpty()) {
        m_problems->setText(problems.join(QStringLiteral("\n")));
        m_problems->show();
        first->setFocus();
        return;
    }
    m_problems->hide();
    m_problems->clear();
    const QString problem = m_config.Store(edited);
    if (!problem.isEmpty()) {
        QMessageBox::critical(this, windowTitle(), problem);
        return;
    }
    QDialog::accept();
}

// SPDX-License-Identifier: MIT
#include "ui/ConversionConfig.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <vector>

#include "subtitles/SubtitleOptions.h"
#include "ui/QtText.h"
#include "ui/UiText.h"

namespace {

// Each value of settings for the options the configuration library has no member for.
void ReadOwnOptions(QSettings& file, SubtitleSettings& settings) {
    for (const SubtitleOption& option : SubtitleOptionTable()) {
        if (option.tunecraftKey || !file.contains(option.name)) continue;
        const QVariant stored = file.value(option.name);
        OptionValue value = option.kind == OptionKind::Text
                                ? OptionValue(stored.toString().toStdU16String())
                                : OptionValue(stored.toDouble());
        if (IsAllowed(option, value)) SetOption(settings, option, value);
    }
}

}  // namespace

CConversionConfig::CConversionConfig(QString path) : m_path(std::move(path)) {}

QString CConversionConfig::DefaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/CurrentConfig.cfg");
}

QString CConversionConfig::OwnOptionsPath() const {
    return QFileInfo(m_path).absolutePath() + QStringLiteral("/ConverterOptions.ini");
}

QString CConversionConfig::Load() {
    m_config = CTunecraft(nullptr);
    m_settings = SubtitleSettings();
    QSettings own(OwnOptionsPath(), QSettings::IniFormat);
    if (!QFileInfo::exists(m_path)) {
        ReadOwnOptions(own, m_settings);
        return {};
    }
    if (m_config.ReadConfigureXml(ToCString(m_path)) != 0) {
        m_config = CTunecraft(nullptr);
        ReadOwnOptions(own, m_settings);
        return UiText(
                   u"无法读取配置文件“%1”：不是 CurrentConfig.cfg 那样的 XML 配置文件"
                   "（版本须为 1.41），改用默认设置")
            .arg(PathForMessage(m_path));
    }
    std::vector<OptionProblem> problems;
    m_settings = SettingsFromTunecraft(m_config, &problems);
    ReadOwnOptions(own, m_settings);
    if (problems.empty()) return {};
    QString named;
    for (const OptionProblem& problem : problems)
        named +=
            (named.isEmpty() ? QString() : UiText(u"；")) + ToQString(DescribeProblem(problem));
    return UiText(u"配置文件“%1”中的值超出范围，改用默认值：%2").arg(PathForMessage(m_path), named);
}

QString CConversionConfig::Store(const SubtitleSettings& edited) {
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder))
        return UiText(u"无法保存配置文件“%1”：建立文件夹“%2”时出错")
            .arg(PathForMessage(m_path), PathForMessage(folder));
    CTunecraft written(m_config);
    SettingsToTunecraft(edited, written);
    if (written.WriteConfigureXml(ToCString(m_path)) != 0)
        return UiText(u"无法保存配置文件“%1”：写入时出错，原有文件未被改动")
            .arg(PathForMessage(m_path));
    QSettings own(OwnOptionsPath(), QSettings::IniFormat);
    for (const SubtitleOption& option : SubtitleOptionTable()) {
        if (option.tunecraftKey) continue;
        const OptionValue value = GetOption(edited, option);
        if (const double* number = std::get_if<double>(&value))
            own.setValue(option.name, *number);
        else
            own.setValue(option.name, QString::fromStdU16String(std::get<std::u16string>(value)));
    }
    own.sync();
    m_config = written;
    m_settings = edited;
    if (own.status() != QSettings::NoError)
        return UiText(u"无法保存设置文件“%1”").arg(PathForMessage(OwnOptionsPath()));
    return {};
}

#include "ui/ConversionConfig.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "ui/QtText.h"
#include "ui/UiText.h"

CConversionConfig::CConversionConfig(QString path) : m_path(std::move(path)) {}

QString CConversionConfig::DefaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/CurrentConfig.cfg");
}

QString CConversionConfig::Load() {
    m_config = CTunecraft(nullptr);
    if (!QFileInfo::exists(m_path)) return {};
    if (m_config.ReadConfigureXml(ToCString(m_path)) == 0) return {};
    return UiText(
               u"无法读取配置文件“%1”：不是 CurrentConfig.cfg 那样的 XML 配置文件"
               "（版本须为 1.41），改用默认设置")
        .arg(PathForMessage(m_path));
}

QString CConversionConfig::Store(const CTunecraft& edited) {
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder))
        return UiText(u"无法保存配置文件“%1”：建立文件夹“%2”时出错")
            .arg(PathForMessage(m_path), PathForMessage(folder));
    CTunecraft written(edited);
    if (written.WriteConfigureXml(ToCString(m_path)) == 0) {
        m_config = written;
        return {};
    }
    return UiText(u"无法保存配置文件“%1”：写入时出错，原有文件未被改动")
        .arg(PathForMessage(m_path));
}

// SPDX-License-Identifier: MIT
#include "ui/UiLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>
#include <memory>

#include "messages/DataFolder.h"
#include "messages/MessageLanguage.h"
#include "messages/Translate.h"

namespace UiLanguage {

namespace {

const QString kLanguageKey = QStringLiteral("Language");

// The translators in force: the program's and Qt's.
struct Translators {
    std::unique_ptr<QTranslator> program;
    std::unique_ptr<QTranslator> qt;
};

Translators& InForce() {
    static Translators translators;
    return translators;
}

// A translator holding the catalogue file, or null when it cannot be loaded.
std::unique_ptr<QTranslator> Load(const QString& file, const QString& folder) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(file, folder)) return nullptr;
    QCoreApplication::installTranslator(translator.get());
    return translator;
}

}  // namespace

QString Stored() {
    const QString choice = QSettings().value(kLanguageKey).toString();
    return choice == QLatin1String(kChinese) || choice == QLatin1String(kEnglish)
               ? choice
               : QString::fromLatin1(kSystem);
}

void Store(const QString& choice) { QSettings().setValue(kLanguageKey, choice); }

std::string CatalogueFor(const QString& choice) {
    return choice.isEmpty() ? CatalogueFromEnvironment() : choice.toStdString();
}

bool Install(const std::string& language) {
    Translators& translators = InForce();
    for (auto* translator : {translators.program.get(), translators.qt.get()})
        if (translator) QCoreApplication::removeTranslator(translator);
    translators = Translators();
    // Without the program's catalogue every text stays as written, Qt's and the messages' too.
    const std::string file = "siftwell_" + language + ".qm";
    const std::string path =
        language.empty() ? std::string() : FindSharedData("siftwell/translations/" + file);
    if (!path.empty())
        translators.program = Load(QString::fromStdString(file),
                                   QString::fromStdString(path.substr(0, path.rfind('/'))));
    if (!translators.program) {
        UseMessageCatalogue(std::string());
        return false;
    }
    UseMessageCatalogue(language);
    if (language == kChinese)
        translators.qt = Load(QStringLiteral("qtbase_zh_CN"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return true;
}

}  // namespace UiLanguage

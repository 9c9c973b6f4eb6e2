#include "ui/Language.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace gbui {

bool LoadQtTranslation(QApplication& app) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

void NameApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("gorbesil"));
    QGuiApplication::setDesktopFileName(QStringLiteral("gorbesil"));
}

}  // namespace gbui

#include "ui/Language.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace gbui {

namespace {

// Qt's Russian translation keeps the Latin "OK" of its standard button (its message boxes, the
// page set-up); a Russian desktop writes it in Cyrillic. Asked before Qt's translation, it
// answers that one text and leaves every other to it.
class CyrillicOk : public QTranslator {
  public:
    using QTranslator::QTranslator;
    QString translate(const char*, const char* sourceText, const char*, int) const override {
        return qstrcmp(sourceText, "OK") == 0 ? QStringLiteral("ОК") : QString();
    }
    bool isEmpty() const override { return false; }
};

}  // namespace

bool LoadQtTranslation(QApplication& app) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    // The translator installed last is asked first.
    return QCoreApplication::installTranslator(translator) &&
           QCoreApplication::installTranslator(new CyrillicOk(&app));
}

void NameApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("gorbesil"));
    QGuiApplication::setDesktopFileName(QStringLiteral("gorbesil"));
}

}  // namespace gbui

/*
 * Installs Qt's German catalogue and the German default locale; once a load has succeeded, the
 * static pointer makes every later call return true at once.
 */
#include "platform/ui/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool LoadQtGermanTranslations() {
    static QTranslator* translator = nullptr;
    if (translator)
        return true;
    auto* loaded = new QTranslator(QCoreApplication::instance());
    if (!loaded->load("qtbase_de", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // A failed load leaves nothing behind, so a later call tries again.
        delete loaded;
        return false;
    }
    QCoreApplication::installTranslator(loaded);
    translator = loaded;
    return true;
}

void UseGermanLocale() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

#include "ui/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

CQtTranslations::CQtTranslations(const QLocale& locale) {
    // "qt_" names the catalogue that pulls in qtbase_ and the other modules' files.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (m_translator.load(locale, QStringLiteral("qt"), QStringLiteral("_"), folder) ||
        m_translator.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder))
        m_bInstalled = QCoreApplication::installTranslator(&m_translator);
}

CQtTranslations::~CQtTranslations() {
    if (m_bInstalled)
        QCoreApplication::removeTranslator(&m_translator);
}

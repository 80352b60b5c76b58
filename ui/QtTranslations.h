#pragma once
// Qt's own texts (file dialogs, the buttons of message boxes) in the interface's language.
// Installs Qt's translations for a locale from Qt's translations folder while it lives.

#include <QLocale>
#include <QTranslator>

class CQtTranslations {
public:
    explicit CQtTranslations(const QLocale& locale);
    ~CQtTranslations();
    CQtTranslations(const CQtTranslations&) = delete;
    CQtTranslations& operator=(const CQtTranslations&) = delete;

    // Whether Qt's translations for the locale were found and installed.
    bool IsInstalled() const { return m_bInstalled; }

private:
    QTranslator m_translator;
    bool m_bInstalled = false;
};

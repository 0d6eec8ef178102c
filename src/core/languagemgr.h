#ifndef VYR_CORE_LANGUAGEMGR_H
#define VYR_CORE_LANGUAGEMGR_H

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTranslator>

class QQmlEngine;

// Switches the interface language at run time: the program's translator, loaded from the
// resource folder ":/translations/", and Qt's own (buttons, file dialog) from Qt's
// translations folder, both installed in the application. The one place that decides the
// language of Qt's texts, the default locale and the QML engine's interface language: the
// program's language, or American English when it has no translation for the one asked.
class LanguageMgr : public QObject
{
    Q_OBJECT
    // Always empty; bindings that append it are re-evaluated after each language change.
    Q_PROPERTY(QString emptyString READ emptyString NOTIFY languageChanged)
    // The system's interface languages, most preferred first ("fr-FR"); read at start.
    Q_PROPERTY(QStringList systemLanguages READ systemLanguages WRITE setSystemLanguages)

public:
    static LanguageMgr *instance();

    void setEngine(QQmlEngine *engine);

    // Loads ":/translations/vyr_<language>.qm". On failure the translator is taken out of
    // the application, so every text falls back to its source form. May be called from a
    // worker thread (the workbook import does so with retranslate false).
    Q_INVOKABLE bool setLanguage(const QString &language, bool retranslate = true, bool emitSignal = true);
    // The first system interface language that has a translation, else American English.
    Q_INVOKABLE QString systemLanguage() const;
    // Loads systemLanguage().
    Q_INVOKABLE bool setUiLanguage();
    // One text in the language given, whatever the interface speaks; the source text when
    // the language has no translation of it. Any thread.
    static QString translate(const QString &language, const char *context, const char *source);
    // The language loaded last ("es_ES"); empty before any.
    Q_INVOKABLE QString currentLanguage() const;
    // "<native language name> (<code>)" for each translation file, first letter upper case.
    Q_INVOKABLE QStringList getAvailableLanguages() const;

    QString emptyString() const { return QString(); }
    QStringList systemLanguages() const { return uiLanguages; }
    void setSystemLanguages(const QStringList &languages) { uiLanguages = languages; }

signals:
    void languageChanged();

private:
    explicit LanguageMgr(QObject *parent = nullptr);

    bool loadQtTranslations(const QString &language);
    void followInQt(const QString &language);

    QTranslator translator;
    QTranslator qtTranslator;
    QPointer<QQmlEngine> engine;
    QString language;
    QStringList uiLanguages;
    // Serialises setLanguage between the GUI thread and a document worker thread.
    QMutex mutex;
};

#endif

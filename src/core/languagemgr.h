#ifndef VYR_CORE_LANGUAGEMGR_H
#define VYR_CORE_LANGUAGEMGR_H

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTranslator>

class QQmlEngine;

// Switches the interface language at run time: one translator, loaded from the resource
// folder ":/translations/" and installed in the application.
class LanguageMgr : public QObject
{
    Q_OBJECT
    // Always empty; bindings that append it are re-evaluated after each language change.
    Q_PROPERTY(QString emptyString READ emptyString NOTIFY languageChanged)

public:
    static LanguageMgr *instance();

    void setEngine(QQmlEngine *engine);

    // Loads ":/translations/vyr_<language>.qm". On failure the translator is taken out of
    // the application, so every text falls back to its source form. May be called from a
    // worker thread (the workbook import does so with retranslate false).
    Q_INVOKABLE bool setLanguage(const QString &language, bool retranslate = true, bool emitSignal = true);
    // Picks the first system interface language that has a translation.
    Q_INVOKABLE bool setUiLanguage();
    // "<native language name> (<code>)" for each translation file, first letter upper case.
    Q_INVOKABLE QStringList getAvailableLanguages() const;

    QString emptyString() const { return QString(); }

signals:
    void languageChanged();

private:
    explicit LanguageMgr(QObject *parent = nullptr);

    QTranslator translator;
    QPointer<QQmlEngine> engine;
    QString language;
    // Serialises setLanguage between the GUI thread and a document worker thread.
    QMutex mutex;
};

#endif

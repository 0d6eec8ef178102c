#include "core/languagemgr.h"

#include "core/tools.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QMetaObject>
#include <QMutexLocker>
#include <QQmlEngine>
#include <QThread>

namespace {
const QString TranslationsDir = QStringLiteral(":/translations/");
const QString FilePrefix = QStringLiteral("vyr_");
const QString FileSuffix = QStringLiteral(".qm");
const QString FallbackLanguage = QStringLiteral("en_US");

QString translationFile(const QString &language)
{
    return TranslationsDir + FilePrefix + language + FileSuffix;
}
} // namespace

LanguageMgr::LanguageMgr(QObject *parent)
    : QObject(parent)
    , uiLanguages(QLocale::system().uiLanguages())
{
}

LanguageMgr *LanguageMgr::instance()
{
    static LanguageMgr *mgr = new LanguageMgr();
    return mgr;
}

void LanguageMgr::setEngine(QQmlEngine *qmlEngine)
{
    engine = qmlEngine;
}

bool LanguageMgr::setLanguage(const QString &lang, bool retranslate, bool emitSignal)
{
    const QString fileName = translationFile(lang);
    bool loaded = false;
    {
        QMutexLocker locker(&mutex);
        // Take the translator out of the application before reloading it, so a lookup
        // running on another thread never reads it half-loaded.
        QCoreApplication::removeTranslator(&translator);
        QCoreApplication::removeTranslator(&qtTranslator);
        // Empty (not null) delimiters and suffix: the exact file or nothing, never a
        // shortened name such as "vyr_es.qm".
        const QString none = QStringLiteral("");
        loaded = translator.load(fileName, none, none, none);
        if (loaded) {
            qDebug() << Q_FUNC_INFO << fileName;
            language = lang;
            if (loadQtTranslations(lang))
                QCoreApplication::installTranslator(&qtTranslator);
            QCoreApplication::installTranslator(&translator);
        } else {
            qWarning() << Q_FUNC_INFO << "unable to load translation file" << fileName;
        }
    }

    // A switch the interface shows (not the workbook import's passing one on its worker).
    const QCoreApplication *app = QCoreApplication::instance();
    if (retranslate && app && QThread::currentThread() == app->thread())
        followInQt(loaded ? lang : FallbackLanguage);

    if (retranslate && engine) {
        QQmlEngine *e = engine.data();
        if (QThread::currentThread() == e->thread())
            e->retranslate();
        else
            QMetaObject::invokeMethod(e, &QQmlEngine::retranslate, Qt::QueuedConnection);
    }

    if (loaded && emitSignal) {
        emit languageChanged();
        qDebug() << Q_FUNC_INFO << "language changed";
    }
    return loaded;
}

// Qt's texts in the language: the "qt_" file gathers the modules' own (qtbase, qtdeclarative).
// American English is Qt's own language and has no file.
bool LanguageMgr::loadQtTranslations(const QString &lang)
{
    if (QLocale(lang).language() == QLocale::English)
        return false;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (qtTranslator.load(QLocale(lang), QStringLiteral("qt"), QStringLiteral("_"), folder))
        return true;
    qWarning() << Q_FUNC_INFO << "no Qt translations for" << lang << "in" << folder;
    return false;
}

// The default locale (numbers, dates, what Qt.locale() gives), the engine's interface language
// and Qt's own texts all speak the interface's language. QQmlApplicationEngine installs a
// translator of its own for Qt's texts when it loads its first file, in the default locale of
// that moment; it is taken out again here, as the manager's Qt translator decides.
void LanguageMgr::followInQt(const QString &lang)
{
    const QLocale locale(lang);
    QLocale::setDefault(locale);
    if (!engine)
        return;
    const QList<QTranslator *> engineOwn = engine->findChildren<QTranslator *>(Qt::FindDirectChildrenOnly);
    for (QTranslator *own : engineOwn)
        QCoreApplication::removeTranslator(own);
    engine->setUiLanguage(locale.bcp47Name());
}

QString LanguageMgr::systemLanguage() const
{
    for (const QString &tag : uiLanguages) {
        const QString name = QLocale(tag).name();
        // Only languages the program has: the others are no failure worth a warning.
        if (QFile::exists(translationFile(name)))
            return name;
    }
    return FallbackLanguage;
}

QString LanguageMgr::translate(const QString &lang, const char *context, const char *source)
{
    QTranslator other;
    const QString none = QStringLiteral("");
    const QString text = other.load(translationFile(lang), none, none, none) ? other.translate(context, source) : QString();
    return text.isEmpty() ? QString::fromUtf8(source) : text;
}

bool LanguageMgr::setUiLanguage()
{
    return setLanguage(systemLanguage(), true, true);
}

QString LanguageMgr::currentLanguage() const
{
    return language;
}

QStringList LanguageMgr::getAvailableLanguages() const
{
    const QStringList files = QDir(TranslationsDir)
                                  .entryList({QStringLiteral("*") + FileSuffix}, QDir::Files,
                                             QDir::Name | QDir::IgnoreCase);
    QStringList out;
    for (QString code : files) {
        code.remove(FilePrefix).remove(FileSuffix);
        const QString entry = QStringLiteral("%1 (%2)").arg(QLocale(code).nativeLanguageName(), code);
        out.append(Tools::toUppercase(entry, 0, 1));
    }
    return out;
}

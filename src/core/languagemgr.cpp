#include "core/languagemgr.h"

#include "core/tools.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QLocale>
#include <QMetaObject>
#include <QMutexLocker>
#include <QQmlEngine>
#include <QThread>

namespace {
const QString TranslationsDir = QStringLiteral(":/translations/");
const QString FilePrefix = QStringLiteral("vyr_");
const QString FileSuffix = QStringLiteral(".qm");
} // namespace

LanguageMgr::LanguageMgr(QObject *parent)
    : QObject(parent)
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
    const QString fileName = TranslationsDir + FilePrefix + lang + FileSuffix;
    bool loaded = false;
    {
        QMutexLocker locker(&mutex);
        // Take the translator out of the application before reloading it, so a lookup
        // running on another thread never reads it half-loaded.
        QCoreApplication::removeTranslator(&translator);
        // Empty (not null) delimiters and suffix: the exact file or nothing, never a
        // shortened name such as "vyr_es.qm".
        const QString none = QStringLiteral("");
        loaded = translator.load(fileName, none, none, none);
        if (loaded) {
            qDebug() << Q_FUNC_INFO << fileName;
            QCoreApplication::installTranslator(&translator);
        } else {
            qWarning() << Q_FUNC_INFO << "unable to load translation file" << fileName;
        }
    }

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

bool LanguageMgr::setUiLanguage()
{
    const QStringList tags = QLocale::system().uiLanguages();
    for (const QString &tag : tags) {
        if (setLanguage(QLocale(tag).name(), true, true))
            return true;
    }
    return false;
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

/*
 * Turns a member key read from a file into the window's word for it, and wraps that word in the
 * fixed fault sentences that readers report. word looks the key up in a static table of texts
 * marked for translation in the ShownFields context and translates the match at call time. Every
 * fault text passes its key through word first, so an unknown key appears as it stands.
 */
#include "core/shownfields.h"

#include <QList>
#include <QPair>

QString ShownFields::word(const QString &key)
{
    // Built once; "address" and "device address" give the same word, as do "vmodule" and "virtual
    // module". QT_TRANSLATE_NOOP only marks the texts, and tr translates them on each lookup, so a
    // language change shows on the next call.
    static const QList<QPair<const char *, const char *>> words{
        {"man_id", QT_TRANSLATE_NOOP("ShownFields", "maneuver")},
        {"cnt", QT_TRANSLATE_NOOP("ShownFields", "number of events")},
        {"evt", QT_TRANSLATE_NOOP("ShownFields", "event")},
        {"remote", QT_TRANSLATE_NOOP("ShownFields", "remote panel")},
        {"flags", QT_TRANSLATE_NOOP("ShownFields", "flags word")},
        {"dly", QT_TRANSLATE_NOOP("ShownFields", "delay")},
        {"cmd", QT_TRANSLATE_NOOP("ShownFields", "command")},
        {"txt", QT_TRANSLATE_NOOP("ShownFields", "description")},
        {"type", QT_TRANSLATE_NOOP("ShownFields", "type")},
        {"class", QT_TRANSLATE_NOOP("ShownFields", "class")},
        {"ctype", QT_TRANSLATE_NOOP("ShownFields", "composite type")},
        {"ttype", QT_TRANSLATE_NOOP("ShownFields", "device model")},
        {"dev", QT_TRANSLATE_NOOP("ShownFields", "device")},
        {"address", QT_TRANSLATE_NOOP("ShownFields", "device address")},
        {"device address", QT_TRANSLATE_NOOP("ShownFields", "device address")},
        {"zone", QT_TRANSLATE_NOOP("ShownFields", "zone")},
        {"area", QT_TRANSLATE_NOOP("ShownFields", "area")},
        {"group", QT_TRANSLATE_NOOP("ShownFields", "group")},
        {"vmodule", QT_TRANSLATE_NOOP("ShownFields", "virtual module")},
        {"virtual module", QT_TRANSLATE_NOOP("ShownFields", "virtual module")},
        {"loop", QT_TRANSLATE_NOOP("ShownFields", "loop")},
        {"panel", QT_TRANSLATE_NOOP("ShownFields", "panel")},
        {"member", QT_TRANSLATE_NOOP("ShownFields", "member")},
        {"autosave", QT_TRANSLATE_NOOP("ShownFields", "auto-save setting")},
    };
    // Linear scan in table order; the first exact, case-sensitive match wins.
    for (const auto &[wire, shown] : words) {
        if (key == QLatin1String(wire))
            return tr(shown);
    }
    // An unknown key such as "foo" comes back unchanged, so missing("foo") reads "its foo is
    // missing".
    return key;
}

QString ShownFields::missing(const QString &key)
{
    return tr("its %1 is missing").arg(word(key));
}

QString ShownFields::givenTwice(const QString &key)
{
    return tr("its %1 is given twice").arg(word(key));
}

QString ShownFields::notText(const QString &key)
{
    return tr("its %1 is no text").arg(word(key));
}

QString ShownFields::notWholeNumber(const QString &key)
{
    return tr("its %1 is no whole number").arg(word(key));
}

QString ShownFields::notWholeNumber(const QString &key, qint64 min, qint64 max)
{
    // Example: key "dly" with 0 and 255 gives "its delay is no whole number from 0 to 255" in
    // English.
    return tr("its %1 is no whole number from %2 to %3").arg(word(key)).arg(min).arg(max);
}

QString ShownFields::notWholeNumbers(const QString &key)
{
    return tr("its %1 is no list of whole numbers").arg(word(key));
}

QString ShownFields::notKnown(const QString &key, qint64 value)
{
    return tr("its %1 %2 is not one of those an installation knows").arg(word(key)).arg(value);
}

QString ShownFields::outside(const QString &key, qint64 shown, qint64 min, qint64 max)
{
    // Example: outside("zone", 300, 1, 250) reads "zone 300 is outside 1 to 250".
    return tr("%1 %2 is outside %3 to %4").arg(word(key)).arg(shown).arg(min).arg(max);
}

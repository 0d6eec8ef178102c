#pragma once

#include <QCoreApplication>
#include <QString>

// How a reader names a value it cannot keep: in the window's words for the member it read
// ("dly" is the delay), elements counted from 1 by the caller. The element and rule readers
// share these texts, so the installer meets one wording whatever was read.
class ShownFields
{
    Q_DECLARE_TR_FUNCTIONS(ShownFields)

public:
    // The window's word for a member key or the kind of element it names; the key itself
    // when the window has none.
    static QString word(const QString &key);

    static QString missing(const QString &key);
    static QString givenTwice(const QString &key);
    static QString notText(const QString &key);
    static QString notWholeNumber(const QString &key);
    static QString notWholeNumber(const QString &key, qint64 min, qint64 max);
    static QString notWholeNumbers(const QString &key);
    static QString notKnown(const QString &key, qint64 value);
    // shown is the number as the window shows it.
    static QString outside(const QString &key, qint64 shown, qint64 min, qint64 max);
};

#pragma once

#include <QStringView>

// A member key of the installation document is a number in [min, max] written plainly ("7",
// not "07", "+7" or " 7"): anything else would read as 0 or as another element's number.
inline bool readDocumentKey(QStringView key, int min, int max, int *value)
{
    // Every bound is below 10^9: nine digits hold any key and cannot overflow.
    const qsizetype size = key.size();
    if (size == 0 || size > 9 || (size > 1 && key.front() == u'0'))
        return false;
    int n = 0;
    for (const QChar c : key) {
        if (c < u'0' || c > u'9')
            return false;
        n = n * 10 + (c.unicode() - u'0');
    }
    if (n < min || n > max)
        return false;
    *value = n;
    return true;
}

#include "core/documentway.h"

#include "core/defines.h"

namespace {
const QLatin1String PanelsMember("panels");
}

int DocumentWay::shownPanel(const QString &key)
{
    // A panel key is a number written plainly, as the readers take it ("0", never "00" or "+0").
    bool ok = false;
    const int panel = key.toInt(&ok);
    if (!ok || panel < 0 || panel >= Defines::MAX_PANELS || QString::number(panel) != key)
        return 0;
    return panel + 1;
}

QString DocumentWay::entry(const QString &key, const QString &way)
{
    if (way.isEmpty())
        return tr("The entry \"%1\"").arg(key);
    if (way == PanelsMember) {
        if (const int shown = shownPanel(key))
            return tr("The entry of Panel %1").arg(shown);
        return tr("The entry \"%1\" under \"%2\"").arg(key, way);
    }
    const QStringList parts = way.split(QLatin1Char('.'));
    const int shown = parts.size() >= 2 && parts.at(0) == PanelsMember ? shownPanel(parts.at(1)) : 0;
    if (shown == 0)
        return tr("The entry \"%1\" under \"%2\"").arg(key, way);
    if (parts.size() == 2)
        return tr("The entry \"%1\" of Panel %2").arg(key, QString::number(shown));
    // One arg() call: a key of the file is text, and a marker in it must not be filled.
    return tr("The entry \"%1\" under \"%2\" of Panel %3")
        .arg(key, parts.mid(2).join(QLatin1Char('.')), QString::number(shown));
}

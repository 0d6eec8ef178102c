#pragma once

#include <QCoreApplication>
#include <QString>

// How a refusal of a document reader (project file, download) names the place of an entry:
// the keys are the file's, but a panel's entry ("panels.0") is named as the window names the
// panel (Panel 1), so the installer finds it. Every such refusal builds its subject here.
class DocumentWay
{
    Q_DECLARE_TR_FUNCTIONS(DocumentWay)

public:
    // "The entry "key" under "way"" in the window's words: the entry of Panel 1 (key "0" under
    // "panels"), the entry "devices" of Panel 1 (under "panels.0"), the entry "2" under
    // "devices" of Panel 1 (under "panels.0.devices"); any other way as it is written. An empty
    // way is the top of the document.
    static QString entry(const QString &key, const QString &way = QString());

    // The window's number of the panel a document key names (1 for "0"); 0 when the key
    // names no panel.
    static int shownPanel(const QString &key);
};

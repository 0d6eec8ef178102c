#ifndef VYR_CORE_TOOLS_H
#define VYR_CORE_TOOLS_H

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>

#include <functional>

#include "core/filelimits.h"

// Small helpers shared by the back end (static functions) and the QML type "Tools".
class Tools : public QObject
{
    Q_OBJECT

public:
    enum PlatformOS { Windows = 0, Linux = 1, MacOS = 2, Android = 3, iOS = 4, Wasm = 5, Yocto = 6 };
    Q_ENUM(PlatformOS)

    enum Build { Release = 0, Debug = 1 };
    Q_ENUM(Build)

    // Largest plain size a scrambled file may unpack to: the largest installation's document.
    static constexpr qint64 MaxPlainSize = filelimits::document::MaxBytes;

    explicit Tools(QObject *parent = nullptr);

    // Bit fields: start -1 means bit 0, length -1 means 32 bits. A rejected field gives 0
    // from getBits, and -1 with *result false from setBits.
    Q_INVOKABLE static int getBits(int value, int bitStart = -1, int bitLength = -1);
    Q_INVOKABLE static int setBits(int current, int value, int bitStart = -1, int bitLength = -1,
                                   bool *result = nullptr);
    static bool testBit(int bit, int value);
    static void setBit(int bit, bool on, int *value);

    // A free number in 0..max: with afterLast the one after the highest used number, else
    // the lowest gap from first; -1 when none is free. used must be sorted ascending.
    static int findFreeId(const QList<int> &used, int max, bool afterLast, int first);

    static QString intListToString(QList<int> list, bool brackets, int offset, bool sort);
    static QList<int> stringToIntList(const QStringList &list);
    static QList<int> variantListToIntList(const QVariantList &list);

    // The file scrambling routine (compressed payload, SHA-1, index byte, XOR of the first
    // ten payload bytes). It is a checksum and an obfuscation, not protection of a secret.
    static QByteArray encrypt(const QByteArray &data);
    // Plain JSON and data shorter than 12 bytes come back unchanged (*ok true). Anything
    // else must be a well-formed scrambled form: a bad checksum, a bad index, a payload
    // that does not unpack or unpacks past maxPlainSize gives empty bytes and *ok false.
    static QByteArray decrypt(const QByteArray &data, bool *ok = nullptr, qint64 maxPlainSize = MaxPlainSize);

    Q_INVOKABLE static QString toLowercase(const QString &string, int pos = -1, int length = -1);
    Q_INVOKABLE static QString toUppercase(const QString &string, int pos = -1, int length = -1);
    Q_INVOKABLE static QString getSoftVersion();
    // Hands the memory pages that freed objects left in the allocator back to the system, on a
    // pool thread: after a load or a change of screen the allocator keeps tens of MB otherwise.
    // Called on the main thread, it first lets the objects already handed to deleteLater go.
    Q_INVOKABLE static void releaseFreedMemory();
    // Before any thread starts: the threads share two allocator arenas instead of one each.
    static void shareAllocatorArenas();
    Q_INVOKABLE static QString getCompiledDate(bool time = false);
    Q_INVOKABLE static QString getSdkVersion();
    Q_INVOKABLE static QString getSoftCRC();
    Q_INVOKABLE static Tools::Build getBuild();
    Q_INVOKABLE static QString getAppPath();
    Q_INVOKABLE static QString getHomePath();
    // The home folder as a file URL, encoded as a URL needs it.
    Q_INVOKABLE static QUrl getHomeUrl();
    // The file a file dialog chose, as a URL in which every character a URL would read ("%",
    // "#", "?") is encoded: the path typed is the path written. selected is the dialog's
    // selection: a URL, a bare path, or the shown folder's path joined with whatever was typed,
    // also an absolute path ("/home/me//tmp/a.ktc"). typed is the text typed in the dialog's
    // name field, if any: when the selection was read from it (the dialog reads "%41" in it as
    // "A"), that text is the name. Other schemes (Android documents) pass as they are.
    Q_INVOKABLE static QUrl chosenFileUrl(const QString &selected, const QUrl &folder,
                                          const QString &typed = QString());
    // The file a save to the local file `url` writes when its name must end in "." + suffix:
    // the suffix is added where the name does not end in it. Every writer of a chosen file
    // leaves such a name as it is, so the file a question names is the file written. Another
    // scheme, or no suffix, passes as it is.
    Q_INVOKABLE static QUrl savedFileUrl(const QUrl &url, const QString &suffix);
    // Whether a file (not a folder) is at the local file `url`.
    Q_INVOKABLE static bool fileExists(const QUrl &url);
    // Deletes the window's own file dialog popup that `dialog` (a QML FileDialog) put on its
    // window when it opened: the FileDialog leaves it there when deleted, with the thread and
    // the inotify instance of its folder model. Call it as the dialog closes, then delete the
    // dialog. A native dialog, or a dialog never opened, leaves nothing to delete.
    Q_INVOKABLE static void releaseFileDialog(QObject *dialog);
    Q_INVOKABLE static QString toRGB(const QColor &color);

    // File content dialogs that also work in a browser build: the content travels, not
    // the path. openFile returns at once; fileOpened follows when a file was picked.
    Q_INVOKABLE void openFile(const QString &filter = QString());
    Q_INVOKABLE void saveFile(const QByteArray &data, const QString &hint = QString());

    // Deletes objects of the calling thread a slice of a few milliseconds at a time, returning
    // to its event loop between slices: thousands at once would hold the window up. On the
    // application's thread only; anywhere else they are deleted at once. Whatever is left when
    // the application goes is deleted with it. then, when given, runs once all are deleted.
    static void deleteInSlices(const QList<QObject *> &objects, const std::function<void()> &then = {});

    // Test seam: fixes the index byte that encrypt draws (0..19); -1 draws at random again.
    static void setScrambleIndexForTesting(int index);

signals:
    void fileOpened(const QString &filename, const QByteArray &ba);
};

#endif

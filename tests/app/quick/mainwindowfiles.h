#ifndef VYR_TESTS_MAINWINDOWFILES_H
#define VYR_TESTS_MAINWINDOWFILES_H

#include <QObject>
#include <QTemporaryDir>
#include <QUrl>

// A scratch folder for the file-action tests of the main window, reached from QML as
// the context property "mainFiles". Every run starts with an empty folder.
class MainWindowFiles : public QObject
{
    Q_OBJECT

public:
    explicit MainWindowFiles(QObject *parent = nullptr);

    // URL of `name` inside the scratch folder.
    Q_INVOKABLE QUrl url(const QString &name) const;
    // Local path of `name` inside the scratch folder, as a user would type it.
    Q_INVOKABLE QString path(const QString &name) const;
    Q_INVOKABLE QUrl folderUrl() const;
    Q_INVOKABLE bool exists(const QString &name) const;
    Q_INVOKABLE QString read(const QString &name) const;
    Q_INVOKABLE bool write(const QString &name, const QString &text) const;
    Q_INVOKABLE qint64 size(const QString &name) const;
    // Writes one of the workbook test fixtures (tests/facility/data/xlsx_make.py) as name.
    Q_INVOKABLE bool makeWorkbook(const QString &scenario, const QString &name) const;
    // The text of one of the stored facility fixtures (tests/facility/data/name).
    Q_INVOKABLE QString storedFixture(const QString &name) const;
    Q_INVOKABLE QStringList list() const;
    // Makes the folder `name` (and the folders above it) with `count` empty files in it,
    // file01.ktc, file02.ktc, ...
    Q_INVOKABLE bool makeFolder(const QString &name, int count) const;
    // Empties the scratch folder, folders included.
    Q_INVOKABLE void clear();

private:
    QTemporaryDir dir;
};

#endif

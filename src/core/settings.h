#ifndef VYR_CORE_SETTINGS_H
#define VYR_CORE_SETTINGS_H

#include "core/json.h"

#include <QHash>
#include <QObject>
#include <QPair>
#include <QString>

class SecretStore;

// The tool's preferences and, at the same time, the model of the settings screen: a form
// document built from a fixed template whose item values are the current settings. Values
// are flat texts. They persist scrambled in "settings.conf" in the working directory, except
// the cloud password, which lives in the system keychain (or for this session only).
class Settings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString settings READ getSettings WRITE setSettings NOTIFY settingsChanged)

public:
    static inline const QString CloudPswKey = QStringLiteral("cloudPsw");
    static inline const QString InstallerPswKey = QStringLiteral("defaultInstallerPsw");
    // The panel's factory access code, the default of InstallerPswKey.
    static constexpr int FactoryInstallerPsw = 8052;

    static Settings *instance();

    explicit Settings(QObject *parent = nullptr);
    // Takes ownership of secrets (tests pass an in-memory store).
    explicit Settings(SecretStore *secrets, QObject *parent = nullptr);

    QString getSettings() const;
    // A text that is not a form (a JSON array) is refused and changes nothing.
    void setSettings(const QString &text);

    Q_INVOKABLE QString getVal(const QString &key) const;
    Q_INVOKABLE bool setVal(const QString &key, const QString &val);
    Q_INVOKABLE bool save();
    Q_INVOKABLE void resetDefaults();
    // Builds the form's labels again in the current language, values kept.
    void retranslate();
    bool load();

    // The file's content as a flat document; null when it cannot be opened or read.
    static Json readFile();

    // The installer access code proposed for panels: the setting when it holds one to four
    // digits, else the factory code.
    int installerPsw() const;

signals:
    void settingsChanged(const QString &key, const QString &val);

private:
    void buildTemplate();
    QString valuePath(const QPair<int, int> &pos) const;
    void onSecretRead(const QString &key, const QString &secret, bool available);
    void onSecretWritten(const QString &key, bool stored);
    void noteCloudPswChanged();
    void warnSecretNotStored();

    QString defaultSettings;
    QString fileName;
    Json settings;
    QString filePath;
    QHash<QString, QPair<int, int>> keyIndex;

    SecretStore *secrets = nullptr;
    // What the keychain (or, without one, this session) holds as the saved password.
    QString savedSecret;
    enum class Keychain { Unknown, Available, Missing };
    Keychain keychain = Keychain::Unknown;
    bool secretReadPending = false;
    // The password was changed here since the last save: the next save stores it, and a
    // late keychain answer must not overwrite it.
    bool secretDirty = false;
    bool secretEdited = false;
    bool warnedNotStored = false;
};

#endif

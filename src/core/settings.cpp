/*
 * Holds the program's settings as a form, a JSON array of sections with content items that
 * buildTemplate writes in the current language. load parses that template, indexes each keyed
 * section and item by its position in keyIndex, and overlays the values from the encrypted
 * settings file, a flat key-to-text object. getVal and setVal reach values through those
 * positions. The cloud password stays out of the file: it is read from the SecretStore during load
 * and written there on a save after a change. The keychain state, the pending read and the edit
 * flags decide whether a late keychain answer may overwrite what the user typed.
 */
#include "core/settings.h"

#include "core/defines.h"
#include "core/fileread.h"
#include "core/filesave.h"
#include "core/languagemgr.h"
#include "core/secretstore.h"
#include "core/tools.h"

#include <QDebug>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

const QString SettingsFile = QStringLiteral("settings.conf");
const QString KeychainService = QStringLiteral("vyr");

// The key is left out when empty, so such items, like the Login labels, stay out of keyIndex and
// hold no setting.
QJsonObject item(Defines::DynamicForm type, const QString &key, const QJsonObject &extra = {})
{
    QJsonObject o = extra;
    o.insert(QStringLiteral("type"), int(type));
    if (!key.isEmpty())
        o.insert(QStringLiteral("key"), key);
    return o;
}

QJsonObject section(const QString &label, const QJsonArray &content = {}, const QJsonObject &extra = {})
{
    // Content is added only when given, so a heading section such as General has no items.
    QJsonObject o = extra;
    o.insert(QStringLiteral("label"), label);
    if (!content.isEmpty())
        o.insert(QStringLiteral("content"), content);
    return o;
}

QJsonArray choices(const QStringList &texts)
{
    QJsonArray list;
    for (const QString &t : texts)
        list.append(QJsonObject{{QStringLiteral("text"), t}});
    return list;
}

// A button's value is its label, in the language of the moment: no setting to keep.
bool isButton(const QJsonArray &form, const QPair<int, int> &pos)
{
    // pos is a (section, item) pair from keyIndex, looked up in the form passed in.
    const QJsonObject element = form.at(pos.first).toObject().value(QStringLiteral("content")).toArray().at(pos.second).toObject();
    return element.value(QStringLiteral("type")).toInt() == int(Defines::Button);
}

// Settings are flat texts; a hand-edited file may hold numbers or booleans.
QString asText(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        // Numbers go through QVariant, so a hand-written 16 reads back as the text 16.
        return v.toVariant().toString();
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    default:
        // Null and undefined read as empty text.
        return QString();
    }
}

} // namespace

Settings *Settings::instance()
{
    // Created on first call and never deleted.
    static Settings *settings = new Settings();
    return settings;
}

Settings::Settings(QObject *parent)
    : Settings(new SecretStore(KeychainService), parent)
{
}

Settings::Settings(SecretStore *store, QObject *parent)
    : QObject(parent)
    , secrets(store)
{
    // The settings take ownership of the store, whichever constructor made it, and connect its
    // signals before load, which starts the keychain read.
    secrets->setParent(this);
    connect(secrets, &SecretStore::readFinished, this, &Settings::onSecretRead);
    connect(secrets, &SecretStore::writeFinished, this, &Settings::onSecretWritten);

    // The template must exist before load, which parses defaultSettings; the file path is fixed in
    // the current directory at construction.
    buildTemplate();
    connect(LanguageMgr::instance(), &LanguageMgr::languageChanged, this, &Settings::retranslate);
    fileName = SettingsFile;
    filePath = QDir::current().absolutePath() + QLatin1Char('/') + fileName;
    load();
}

void Settings::buildTemplate()
{
    using D = Defines;
    // Builds one attribute object from key/value pairs.
    const auto attrs = [](std::initializer_list<QPair<QString, QJsonValue>> list) {
        QJsonObject o;
        for (const auto &p : list)
            o.insert(p.first, p.second);
        return o;
    };
    const QString value = QStringLiteral("value");
    const QString itemWidth = QStringLiteral("itemWidth");
    const QString hide = QStringLiteral("hide");
    const QString info = QStringLiteral("info");
    const QString rowSpacing = QStringLiteral("rowSpacing");
    const QString key = QStringLiteral("key");
    const QString maxLength = QStringLiteral("maxLength");

    // Built as JSON values: translated labels may hold any character.
    QJsonArray form;
    form.append(section(tr("General")));
    form.append(section(tr("Language"),
                        {item(D::ComboBox, QStringLiteral("language"),
                              attrs({{value, QStringLiteral("0")},
                                     {itemWidth, 400},
                                     {QStringLiteral("list"),
                                      choices({QStringLiteral("English"), QStringLiteral("Español")})}})),
                         // Empty until the user picks one: the system's language is used.
                         item(D::Label, QStringLiteral("locale"), attrs({{value, QString()}, {hide, true}}))}));
    form.append(section(tr("Auto-save (min)"),
                        {item(D::EditBox, QStringLiteral("autoSave"),
                              attrs({{value, QStringLiteral("0")},
                                     {itemWidth, 100},
                                     {QStringLiteral("min"), 0},
                                     {QStringLiteral("max"), 30}}))}));
    form.append(section(tr("Display")));
    form.append(section(tr("Touch panel"),
                        {item(D::Switch, QStringLiteral("tabletMode"), attrs({{value, QStringLiteral("false")}}))},
                        attrs({{key, QStringLiteral("tabletModeLabel")},
                               {info, tr("Enable this option when device has a touchscreen")}})));
    form.append(section(tr("Theme"),
                        {item(D::ComboBox, QStringLiteral("theme"),
                              attrs({{value, QStringLiteral("0")},
                                     {itemWidth, 400},
                                     {QStringLiteral("list"), choices({tr("Light"), tr("Dark"), tr("System")})}}))}));
    form.append(section(tr("Accent"),
                        {item(D::ColorPicker, QStringLiteral("accent"), attrs({{value, QStringLiteral("#004a43")}}))}));
    form.append(section(tr("Selection"), {item(D::ColorPicker, QStringLiteral("selectionColor"),
                                               attrs({{value, QStringLiteral("#48d5c7")}}))}));
    form.append(section(tr("Font size"),
                        {item(D::EditBox, QStringLiteral("pixelSize"),
                              attrs({{value, QStringLiteral("16")},
                                     {itemWidth, 100},
                                     {QStringLiteral("min"), 14},
                                     {QStringLiteral("max"), 26}}))}));
    form.append(section(tr("Remember last menu"),
                        {item(D::Switch, QStringLiteral("rememberMenu"), attrs({{value, QStringLiteral("true")}})),
                         item(D::Label, QStringLiteral("menuSelected"),
                              attrs({{value, QStringLiteral("0")}, {hide, false}})),
                         item(D::Label, QStringLiteral("submenuSelected"),
                              attrs({{value, QStringLiteral("0")}, {hide, false}}))},
                        attrs({{info, tr("When starting app, automatically switch to the last menu displayed")},
                               {rowSpacing, 5}})));
    form.append(section(tr("Avatar"),
                        {item(D::Button, QStringLiteral("selectAvatar"),
                              attrs({{value, tr("Select image")}, {itemWidth, 400}})),
                         item(D::Button, QStringLiteral("unselectAvatar"), attrs({{value, tr("No image")}})),
                         item(D::Label, QStringLiteral("avatarPath"))},
                        attrs({{rowSpacing, 5}})));
    form.append(section(tr("Cloud")));
    form.append(section(tr("Login"),
                        {item(D::Label, QString(), attrs({{value, tr("User")}})),
                         item(D::EditBox, QStringLiteral("cloudUser"), attrs({{itemWidth, 200}, {maxLength, 15}})),
                         item(D::Label, QString(), attrs({{value, tr("Password")}})),
                         item(D::EditBox, CloudPswKey, attrs({{itemWidth, 200}, {maxLength, 15}}))},
                        attrs({{rowSpacing, 5}})));
    form.append(section(tr("Connectivity")));
    form.append(section(tr("Ignore panel software version constraint"),
                        {item(D::Switch, QStringLiteral("ignoreSwConstraint"), attrs({{value, QStringLiteral("false")}}))},
                        attrs({{hide, false}})));
    form.append(section(tr("Developers"), {}, attrs({{hide, true}, {key, QStringLiteral("developers")}})));
    form.append(section(tr("Developer mode"),
                        {item(D::Switch, QStringLiteral("developerMode"), attrs({{value, QStringLiteral("false")}}))},
                        attrs({{hide, true}, {key, QStringLiteral("developerModeLabel")}})));
    form.append(section(tr("Unclosed session"),
                        {item(D::Label, QStringLiteral("unclosedSession"), attrs({{value, QString()}}))},
                        attrs({{hide, true}, {key, QStringLiteral("unclosedSessionLabel")}})));
    form.append(section(tr("Installer access code"),
                        {item(D::EditBox, InstallerPswKey,
                              attrs({{value, QString::number(FactoryInstallerPsw)}, {itemWidth, 100}, {maxLength, 4}}))},
                        attrs({{hide, true}})));

    // Kept as compact text; load, retranslate and resetDefaults each parse it again into a fresh
    // form.
    defaultSettings = QString::fromUtf8(QJsonDocument(form).toJson(QJsonDocument::Compact));
}

void Settings::retranslate()
{
    // Values are taken before the template is rebuilt; section keys, whose item index is -1, hold
    // no value, and buttons are skipped because their label must come from the new language.
    const QJsonArray current = settings.array();
    QList<QPair<QPair<int, int>, QString>> values;
    for (auto it = keyIndex.constBegin(); it != keyIndex.constEnd(); ++it) {
        if (it->second >= 0 && !isButton(current, it.value()))
            values.append({it.value(), getVal(it.key())});
    }
    buildTemplate();
    const Json form(defaultSettings);
    if (!form.isValid())
        return;
    // The same template in another language: every key keeps its place.
    settings = form;
    for (const auto &value : values)
        settings.setText(valuePath(value.first), value.second);
    // An empty key and value tell listeners that the whole form changed.
    emit settingsChanged(QString(), QString());
}

QString Settings::valuePath(const QPair<int, int> &pos) const
{
    // For (1, 0), the language combo box, this gives [1].content[0].value.
    return QStringLiteral("[%1].content[%2].value").arg(pos.first).arg(pos.second);
}

bool Settings::load()
{
    const Json stored = readFile();
    const Json form(defaultSettings);
    if (!form.isValid() || !form.isArray()) {
        qCritical() << Q_FUNC_INFO << "invalid default settings:" << defaultSettings;
        // Without a usable template no key is indexed; the result only tells whether the file
        // could be read.
        return stored.isValid();
    }
    settings = form;

    keyIndex.clear();
    const QJsonArray sections = form.array();
    // A section's own key maps to (s, -1) and an item's to (s, i): tabletModeLabel gives (4, -1),
    // language gives (1, 0).
    for (int s = 0; s < sections.size(); ++s) {
        const QJsonObject sec = sections.at(s).toObject();
        const QString sectionKey = sec.value(QStringLiteral("key")).toString();
        if (!sectionKey.isEmpty())
            keyIndex.insert(sectionKey, {s, -1});
        const QJsonArray content = sec.value(QStringLiteral("content")).toArray();
        for (int i = 0; i < content.size(); ++i) {
            const QString itemKey = content.at(i).toObject().value(QStringLiteral("key")).toString();
            if (!itemKey.isEmpty())
                keyIndex.insert(itemKey, {s, i});
        }
    }

    // The saved password comes back from the keychain (or this session), never the file.
    const QPair<int, int> pswPos = keyIndex.value(CloudPswKey, {-1, -1});
    // savedSecret is set only by a keychain answer or a save, so the first load restores nothing
    // here.
    if (pswPos.second >= 0 && !savedSecret.isEmpty())
        settings.setText(valuePath(pswPos), savedSecret);
    // One read per session while the keychain state is unknown; the answer comes through
    // onSecretRead.
    if (keychain == Keychain::Unknown && !secretReadPending) {
        secretReadPending = true;
        secrets->read(CloudPswKey);
    }

    // Only an object of key to value is applied; an unreadable file or an array leaves the
    // defaults in place and returns false.
    if (!stored.isValid() || stored.isArray())
        return false;

    QString legacySecret;
    const QJsonObject values = stored.object();
    for (auto it = values.begin(); it != values.end(); ++it) {
        const auto pos = keyIndex.constFind(it.key());
        if (pos == keyIndex.constEnd()) {
            qWarning() << Q_FUNC_INFO << "missing key" << it.key();
            continue;
        }
        // Section keys and buttons carry no stored value; buttons are judged against the template.
        if (pos->second < 0 || isButton(sections, *pos))
            continue;
        const QString text = asText(it.value());
        if (it.key() == CloudPswKey) {
            // Files from older versions held the password; it moves to the keychain below.
            legacySecret = text;
            continue;
        }
        settings.setText(valuePath(*pos), text);
    }

    // Marking the password changed lets the save that follows write it to the keychain and rewrite
    // the file without it, and it also keeps a later keychain answer from replacing it.
    if (!legacySecret.isEmpty()) {
        settings.setText(valuePath(pswPos), legacySecret);
        noteCloudPswChanged();
        qInfo() << Q_FUNC_INFO << "moving the cloud password out of the settings file";
        save();
    }
    return true;
}

Json Settings::readFile()
{
    // Read as any file the program is pointed at: a pipe or device in its place would
    // stop the start.
    QByteArray bytes;
    // Reading stops at Tools::MaxPlainSize; any result other than Ok gives an invalid Json.
    if (fileread::read(QDir::current().absolutePath() + QLatin1Char('/') + SettingsFile, Tools::MaxPlainSize, &bytes)
        != fileread::Result::Ok)
        return Json();
    const QByteArray plain = Tools::decrypt(bytes);
    return Json(QString::fromUtf8(plain));
}

QString Settings::getSettings() const
{
    return settings.toString();
}

void Settings::setSettings(const QString &text)
{
    // An unchanged form is no change, so no signal is sent.
    if (text == settings.toString())
        return;
    const Json form(text);
    if (!form.isValid() || !form.isArray()) {
        qWarning() << Q_FUNC_INFO << "ignored: not a settings form";
        return;
    }
    // keyIndex is not rebuilt, so getVal reads the new form at the template's positions; comparing
    // the password before and after marks it for the keychain's next save.
    const QString oldPsw = getVal(CloudPswKey);
    settings = form;
    if (getVal(CloudPswKey) != oldPsw)
        noteCloudPswChanged();
    emit settingsChanged(QString(), QString());
}

QString Settings::getVal(const QString &key) const
{
    const auto pos = keyIndex.constFind(key);
    if (pos == keyIndex.constEnd() || pos->second < 0)
        return QString();
    return settings.getValue(valuePath(*pos)).toString();
}

bool Settings::setVal(const QString &key, const QString &val)
{
    // Unknown keys and section keys are refused with false; for the rest the signal goes out even
    // when the value is unchanged.
    const auto pos = keyIndex.constFind(key);
    if (pos == keyIndex.constEnd() || pos->second < 0)
        return false;
    if (key == CloudPswKey && val != getVal(key))
        noteCloudPswChanged();
    settings.setText(valuePath(*pos), val);
    emit settingsChanged(key, val);
    return true;
}

bool Settings::save()
{
    QJsonObject flat;
    // Every indexed key is written through getVal, so a section key gives empty text and a button
    // its label; the password always goes in empty.
    for (auto it = keyIndex.constBegin(); it != keyIndex.constEnd(); ++it)
        flat.insert(it.key(), it.key() == CloudPswKey ? QString() : getVal(it.key()));

    bool written = false;
    // flat is empty only when nothing was indexed.
    if (!flat.isEmpty()) {
        const QByteArray bytes = Tools::encrypt(QJsonDocument(flat).toJson(QJsonDocument::Compact));
        // Empty encrypted output counts as a failure, and nothing is written.
        written = !bytes.isEmpty() && filesave::replace(filePath, bytes);
    }
    if (!written)
        qWarning() << Q_FUNC_INFO << "unable to save file" << filePath;

    // The keychain is updated whether or not the file was written; the return value reports the
    // file alone.
    if (secretDirty) {
        secretDirty = false;
        savedSecret = getVal(CloudPswKey);
        // Once a read or write has failed, the password stays in memory and a warning is logged
        // instead; while the state is still unknown the write is tried.
        if (keychain == Keychain::Missing)
            warnSecretNotStored();
        else
            secrets->write(CloudPswKey, savedSecret);
    }
    return written;
}

void Settings::resetDefaults()
{
    // The template holds an empty password, so the save below sends an empty secret, which removes
    // the keychain entry.
    settings = Json(defaultSettings);
    // Also clears a password the keychain has not handed over yet.
    noteCloudPswChanged();
    save();
    emit settingsChanged(QString(), QString());
}

int Settings::installerPsw() const
{
    const QString text = getVal(InstallerPswKey);
    bool ok = false;
    const int code = text.toInt(&ok, 10);
    // Up to four characters, all digits: 0042 gives 42, while an empty text, 12a or 12345 fall
    // back to FactoryInstallerPsw.
    const bool digits = !text.isEmpty() && text.size() <= 4
                        && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
    return ok && digits ? code : FactoryInstallerPsw;
}

void Settings::noteCloudPswChanged()
{
    // secretDirty asks the next save to write to the keychain and is cleared there; secretEdited
    // makes onSecretRead ignore the keychain's answer.
    secretDirty = true;
    secretEdited = true;
}

void Settings::onSecretRead(const QString &key, const QString &secret, bool available)
{
    if (key != CloudPswKey)
        return;
    secretReadPending = false;
    // Any answer settles the state: available even when there was no entry.
    keychain = available ? Keychain::Available : Keychain::Missing;
    if (!available) {
        warnSecretNotStored();
        return;
    }
    if (secretEdited)
        return; // changed here meanwhile: that value wins and is stored on the next save
    savedSecret = secret;
    // The form and listeners are touched only when the keychain's secret differs from the one
    // shown.
    if (getVal(key) != secret) {
        const auto pos = keyIndex.value(key);
        settings.setText(valuePath(pos), secret);
        emit settingsChanged(key, secret);
    }
}

void Settings::onSecretWritten(const QString &key, bool stored)
{
    // Only a failed write of the password matters; the keychain is then treated as missing, so
    // later saves warn instead of writing.
    if (key != CloudPswKey || stored)
        return;
    keychain = Keychain::Missing;
    warnSecretNotStored();
}

// Said once, and only when there is a password to keep: a user without one has nothing to lose.
void Settings::warnSecretNotStored()
{
    if (warnedNotStored || getVal(CloudPswKey).isEmpty())
        return;
    warnedNotStored = true;
    qWarning() << Q_FUNC_INFO << "no keychain service: the cloud password is kept for this session only";
}

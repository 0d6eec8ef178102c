/*
 * Keeps a panel's settings blocks as one JSON object, panelSlots, beside the Entity fields.
 * defaultBlock builds each block's default values and resetSlots fills every block from it.
 * readSlots takes the blocks a file gives, refuses any that is not an object, and fills the
 * connection fields older files lack through updateConnectionBlock. The description and the "info"
 * block's "panel" name are kept in step: setDescription writes the name, setSlot takes a non-empty
 * name from a stored "info" block, and toJson writes the description into the block before output.
 */
#include "entities/panel.h"

#include <QDebug>
#include <QJsonObject>

#include "core/jsonnode.h"
#include "core/settings.h"

namespace {

const QString VyrKey = QStringLiteral("vyr");

// The default contents of the block named key. An unknown key gets an empty object, which
// setDefaultBlock then stores as that block. The "vyr" password comes from the settings on each
// call.
QJsonObject defaultBlock(const QString& key)
{
    if (key == VyrKey) {
        return {
            {QStringLiteral("connectionType"), int(Defines::SERIAL)},
            {QStringLiteral("connectionUrl"), QString()},
            {QStringLiteral("connectionPort"), Defines::DefaultTcpPort},
            {QStringLiteral("userName"), QString()},
            {QStringLiteral("userPsw"), Settings::instance()->installerPsw()},
            {QStringLiteral("syncDateTime"), true},
        };
    }
    if (key == QLatin1String("bios"))
        return {{QStringLiteral("ver"), 0}, {QStringLiteral("mark"), 51914}, {QStringLiteral("loops"), 2}};
    if (key == QLatin1String("info")) {
        return {
            {QStringLiteral("ver"), 0},
            {QStringLiteral("contact"), QString()},
            {QStringLiteral("install"), QString()},
            {QStringLiteral("panel"), QStringLiteral("OXU300")},
        };
    }
    if (key == QLatin1String("ip")) {
        return {
            {QStringLiteral("ver"), 0},
            {QStringLiteral("ip"), QStringLiteral("192.168.1.100")},
            {QStringLiteral("gw"), QStringLiteral("192.168.1.1")},
            {QStringLiteral("msk"), QStringLiteral("255.255.255.0")},
            {QStringLiteral("mode"), 0},
            {QStringLiteral("dns"), QStringLiteral("8.8.8.8")},
            {QStringLiteral("dns2"), QStringLiteral("0.0.0.0")},
        };
    }
    if (key == QLatin1String("net")) {
        return {
            {QStringLiteral("ver"), 0},
            {QStringLiteral("node"), 0},
            {QStringLiteral("cmd_filt"), 0},
            {QStringLiteral("evt_filt"), 0},
            {QStringLiteral("key_filt"), 0},
            {QStringLiteral("mode"), 0},
        };
    }
    if (key == QLatin1String("delay")) {
        return {
            {QStringLiteral("ver"), 0},
            {QStringLiteral("flags"), 0},
            {QStringLiteral("delay1"), 30},
            {QStringLiteral("delay2"), 300},
            {QStringLiteral("inc"), 60},
            {QStringLiteral("mode"), 0},
            {QStringLiteral("timestamp_init"), 0},
            {QStringLiteral("timestamp_end"), 0},
        };
    }
    if (key == QLatin1String("gui"))
        return {{QStringLiteral("ver"), 0}, {QStringLiteral("timeout"), 600}, {QStringLiteral("flags"), 0}};
    if (key == QLatin1String("general")) {
        return {
            {QStringLiteral("ver"), 0},
            {QStringLiteral("enc_type"), 0},
            {QStringLiteral("enc_lvl"), 50},
            {QStringLiteral("test_timeout"), 72},
            {QStringLiteral("sounder_default_tone"), 0},
            {QStringLiteral("sounder_default_volume"), 2},
            {QStringLiteral("sounder_default_flash"), 0},
            {QStringLiteral("flags"), int(Defines::OpenLoopFault)},
        };
    }
    return {};
}

} // namespace

// The panel number and the id are both id, so a panel lies on itself. Every block starts at its
// default.
Panel::Panel(int id, const QString& description, int flags, QObject* parent)
    : Entity(id, id, description, quint32(flags), parent)
{
    type = Defines::PANEL;
    resetSlots();
}

// clone passes false because it copies the blocks over at once.
Panel::Panel(bool withDefaultSlots, QObject* parent)
    : Entity(parent)
{
    type = Defines::PANEL;
    if (withDefaultSlots)
        resetSlots();
}

Panel::Panel(const Json& json, QObject* parent)
    : Panel(json.object(), parent)
{
}

Panel::Panel(const QJsonObject& object, QObject* parent)
    : Entity(object, parent)
{
    type = Defines::PANEL;
    // The id comes from "panel". readSlots and warnIfInvalid run after it, so the check sees the
    // id read here.
    readIntMember(object, "panel", &id);
    readSlots(object);
    warnIfInvalid(Q_FUNC_INFO);
}

void Panel::readSlots(const QJsonObject& object)
{
    // An object of blocks is taken as it stands; blocks given as text are read as JSON. Only
    // a panel that names no blocks gets the defaults: blocks that cannot be read refuse the
    // panel, where defaults would replace every one of them, the connection block included.
    const QJsonValue blocks = object.value(QLatin1String("slots"));
    QJsonObject read;
    if (blocks.isObject()) {
        read = blocks.toObject();
    } else if (blocks.isString() && blocks.toString() != QLatin1String("{}") && !blocks.toString().isEmpty()) {
        const Json parsed(blocks.toString());
        // A text that parses to an array, or does not parse, refuses the panel.
        if (!parsed.isValid() || parsed.isArray()) {
            // Never log the blocks themselves: "vyr" holds the panel access code.
            setReadError(tr("its settings blocks are not readable"));
            return;
        }
        read = parsed.object();
    } else if (!blocks.isUndefined() && !blocks.isString()) {
        setReadError(tr("its settings blocks are not an object"));
        return;
    }
    if (read.isEmpty()) {
        resetSlots();
        return;
    }
    // Each block must be an object. The first that is not names the read error, and no block is
    // kept.
    for (auto it = read.constBegin(); it != read.constEnd(); ++it) {
        if (!JsonNode::holds(it.value(), JsonNode::Shape::Object)) {
            setReadError(tr("its settings block \"%1\" is not an object").arg(it.key()));
            return;
        }
    }
    panelSlots = Json(read);
    // Runs only on blocks from a file; the defaults already hold every connection field.
    updateConnectionBlock();
}

void Panel::updateConnectionBlock()
{
    // Files of older versions lack parts of the connection block. Key presence decides:
    // an empty URL or user name is a stored value.
    const QStringList vyr = panelSlots.keys(VyrKey);
    // Built only for a block that lacks something.
    QJsonObject defaults;
    auto setDefault = [&](const char* key) {
        if (defaults.isEmpty())
            defaults = defaultBlock(VyrKey);
        const QString k = QLatin1String(key);
        panelSlots.setValue(VyrKey + QLatin1Char('.') + k, defaults.value(k), false);
    };
    // A block without "connectionUrl" takes all three connection values from the defaults, a
    // stored type or port included. For example, a "vyr" of only {"userName": "a"} gains the
    // connection and sync values but keeps its user name.
    if (!vyr.contains(QStringLiteral("connectionUrl"))) {
        setDefault("connectionType");
        setDefault("connectionUrl");
        setDefault("connectionPort");
    }
    // The password follows the user name, so a block that has a user name keeps its own password,
    // or none.
    if (!vyr.contains(QStringLiteral("userName"))) {
        setDefault("userName");
        setDefault("userPsw");
    }
    if (!vyr.contains(QStringLiteral("syncDateTime")))
        setDefault("syncDateTime");
}

QString Panel::getSource() const
{
    return kindIdSource();
}

QString Panel::getIcon() const
{
    return QStringLiteral("qrc:/resources/icons/menus/panel.svg");
}

Entity* Panel::clone() const
{
    auto* copy = new Panel(false);
    copy->panelSlots = panelSlots;
    return copyBaseTo(copy);
}

Json Panel::toJson() const
{
    Json json = Entity::toJson();
    // panelSlots is mutable so this const method can write the description into "info.panel", and
    // it is written only when the two differ.
    if (panelSlots.getValue(QStringLiteral("info.panel")).toString() != description)
        panelSlots.setText(QStringLiteral("info.panel"), description);
    json.setValue(QStringLiteral("slots"), panelSlots.object(), false);
    return json;
}

bool Panel::fromJson(const Json& json)
{
    if (!Entity::fromJson(json))
        return false;
    // "slots" is read as JSON text. Text that is not a readable object leaves the panel with no
    // blocks at all, not the defaults.
    const Json read(json.getValue(QStringLiteral("slots")).toString());
    panelSlots = Json(read.isValid() && !read.isArray() ? read.object() : QJsonObject());
    return true;
}

bool Panel::setFlags(quint32 flags)
{
    return Entity::setFlags(flags);
}

bool Panel::setDescription(const QString& description)
{
    // The name in "info" follows only a description that the base class accepted.
    if (!Entity::setDescription(description))
        return false;
    panelSlots.setText(QStringLiteral("info.panel"), description);
    return true;
}

QString Panel::invalidReason() const
{
    QString reason = Entity::invalidReason();
    // Checked only when the base finds nothing, so the base's reason comes first.
    return reason.isEmpty() ? rangeError("panel", id, 0, Defines::MAX_PANELS - 1) : reason;
}

void Panel::setDefaultBlock(const QString& key)
{
    panelSlots.setValue(key, defaultBlock(key), false);
}

void Panel::resetSlots()
{
    // All eight blocks, "vyr" and "bios" included, are replaced by their defaults.
    const char* order[] = {"vyr", "bios", "delay", "info", "gui", "ip", "net", "general"};
    for (const char* key : order)
        setDefaultBlock(QLatin1String(key));
}

QStringList Panel::getSlotKeys()
{
    // "vyr" and "bios" are left out: the first is the tool's own, and the second is only read from
    // the panel.
    return {QStringLiteral("info"), QStringLiteral("ip"), QStringLiteral("net"),
            QStringLiteral("delay"), QStringLiteral("gui"), QStringLiteral("general")};
}

bool Panel::setSlot(const QString& key, const Json& block)
{
    if (key.isEmpty())
        return false;
    // A missing block (a panel answer without it) would otherwise replace the stored one
    // by an empty object.
    if (!block.isValid()) {
        qWarning().noquote() << Q_FUNC_INFO << getSource() << "no block to store at" << key;
        return false;
    }
    // A dotted key stores inside another block; for example, "info.panel" sets one member of
    // "info".
    panelSlots.setJson(key, block);
    // A block without a name keeps the panel's: a panel without one is named on loading, so
    // a saved and loaded installation would differ from the one read.
    if (key == QLatin1String("info")) {
        // Assigned directly rather than through setDescription because the block just stored
        // already holds the name. An empty or missing name leaves the description as it was.
        const QString name = block.getValue(QStringLiteral("panel")).toString();
        if (!name.isEmpty())
            description = name;
    }
    return true;
}

QString Panel::slotToString(Defines::PanelSlot slot)
{
    // Each slot maps to the key of its block; no slot maps to "vyr".
    switch (slot) {
    case Defines::Bios: return QStringLiteral("bios");
    case Defines::Description: return QStringLiteral("info");
    case Defines::Connection: return QStringLiteral("ip");
    case Defines::Network: return QStringLiteral("net");
    case Defines::Delay: return QStringLiteral("delay");
    case Defines::Gui: return QStringLiteral("gui");
    case Defines::General: return QStringLiteral("general");
    }
    // A value outside the enum gives an empty key, which setSlot refuses.
    qWarning() << Q_FUNC_INFO << "Unknown panel slot:" << slot;
    return QString();
}

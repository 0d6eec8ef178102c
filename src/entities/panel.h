#pragma once

#include <QStringList>

#include "entities/entity.h"

// One control panel with its settings blocks: those exchanged with the panel ("info",
// "ip", "net", "delay", "gui", "general"), the read-only "bios" block and the tool's own
// connection block "vyr". The "vyr" block holds the panel access code ("userPsw"): it is
// stored with the panel and never written to a log.
class Panel : public Entity
{
    Q_OBJECT

public:
    Panel(int id, const QString& description, int flags, QObject* parent = nullptr);
    explicit Panel(bool withDefaultSlots, QObject* parent = nullptr);
    // Brings blocks of older files up to date; empty or missing "slots" gives the defaults.
    explicit Panel(const Json& json, QObject* parent = nullptr);
    // Reads the fields straight from the element's JSON object.
    explicit Panel(const QJsonObject& object, QObject* parent = nullptr);

    QString getSource() const override;
    QString getIcon() const override;
    Entity* clone() const override;
    Json toJson() const override;
    bool fromJson(const Json& json) override;
    bool setFlags(quint32 flags) override;
    bool setDescription(const QString& description) override;
    QString invalidReason() const override;

    void resetSlots();
    // The blocks read from and written to a panel, in this order.
    static QStringList getSlotKeys();
    // Stores block at key (a dotted key names a nested value); false for an empty key.
    bool setSlot(const QString& key, const Json& block);

    static QString slotToString(Defines::PanelSlot slot);

private:
    void setDefaultBlock(const QString& key);
    void updateConnectionBlock();
    // Reads the "slots" member of the panel's JSON; blocks that cannot be read are its read error.
    void readSlots(const QJsonObject& object);

    // The "slots" object, one member per block. toJson brings "info.panel" in line with
    // the description, as the stored document expects.
    mutable Json panelSlots;
};

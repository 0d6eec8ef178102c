#ifndef VYR_CORE_DEFINES_H
#define VYR_CORE_DEFINES_H

#include <QObject>
#include <QString>
#include <QVariantMap>

// Enums, limits and constants shared by the back end and the QML interface.
// C++ uses the members directly (Defines::DEVICE, Defines::DefaultTcpPort); QML reaches the
// same numbers through the singleton "Defines" of the module "Defines" 1.0, registered when
// the application object is created.
class Defines : public QObject
{
    Q_OBJECT

    Q_PROPERTY(QString PANEL_VERSION_CONSTRAIN READ panelVersionConstrain CONSTANT)
    Q_PROPERTY(QString SW_VERSION_CONSTRAIN READ swVersionConstrain CONSTANT)
    Q_PROPERTY(QString SW_VERSION READ swVersion CONSTANT)
    Q_PROPERTY(QString IN_OUT_TYPE READ inOutType CONSTANT)
    Q_PROPERTY(QString IN_TYPE READ inType CONSTANT)
    Q_PROPERTY(QString OUT_TYPE READ outType CONSTANT)
    Q_PROPERTY(int DEVICE_ID_OFFSET READ deviceIdOffset CONSTANT)
    Q_PROPERTY(int DefaultTcpPort READ defaultTcpPort CONSTANT)
    // QML reads form item kinds scoped (Defines.DynamicForm.Label), which this Qt offers only
    // for enum classes; C++ keeps the plain enum below.
    Q_PROPERTY(QVariantMap DynamicForm READ dynamicFormKinds CONSTANT)
    // A setting: an open screen follows it when it changes.
    Q_PROPERTY(int DefaultInstallerPsw READ DefaultInstallerPsw NOTIFY defaultInstallerPswChanged)

public:
    explicit Defines(QObject *parent = nullptr);

    // Constants (also exposed to QML as constant properties of the same name).
    static inline const QString PANEL_VERSION_CONSTRAIN = QStringLiteral("0.5.0");
    static inline const QString SW_VERSION_CONSTRAIN = QStringLiteral("0.7.1");
    static inline const QString SW_VERSION = QStringLiteral("1.0.0");
    static inline const QString IN_OUT_TYPE = QStringLiteral("in&out");
    static inline const QString IN_TYPE = QStringLiteral("in");
    static inline const QString OUT_TYPE = QStringLiteral("out");
    // Devices are numbered from 1 in addresses, every other element from 0.
    static constexpr int DEVICE_ID_OFFSET = 1;
    static constexpr int DefaultTcpPort = 6000;
    // The installer access code proposed for panels: a setting whose default is the
    // panel's factory code.
    static int DefaultInstallerPsw();

    enum ConnectionType {
        UNKNOWN = -1,
        SERIAL = 0,
        TCP_IP = 1,
        CLOUD = 2,
        WEB_SOCKET = 3,
        VIRTUAL = 4
    };
    Q_ENUM(ConnectionType)

    enum EntityType {
        NONE = 0,
        DEVICE = 1,
        ZONE = 2,
        AREA = 3,
        GROUP = 4,
        VIRTUAL_MODULE = 5,
        LOOP = 6,
        PANEL = 7,
        FACILITY = 8,
        COMPOSITE_DEVICE = 9
    };
    Q_ENUM(EntityType)

    enum Constraints {
        MAX_AREAS = 250,
        MAX_ZONES = 1000,
        MAX_LOOPS = 16,
        MAX_DEVICES = 250,
        MAX_GROUPS = 250,
        MAX_GROUPS_PER_ENTITY = 4,
        MAX_GROUPS_PER_EVENT = 12,
        MAX_ENTITIES_PER_GROUP = 100,
        MAX_PANELS = 32,
        MAX_VMODULES = 250,
        MAX_CAUSES = 4096,
        MAX_EFFECTS = 4096,
        MAX_MANEUVERS = 4096,
        MAX_CAUSES_CNT = 250,
        MAX_DESCRIPTION_LENGTH = 30,
        // A panel's name (its "info" block's "panel") is longer than other descriptions.
        MAX_PANEL_NAME_LENGTH = 32,
        MAX_EFFECT_DELAY = 600
    };
    Q_ENUM(Constraints)

    enum ElementaryType {
        ELEMENTARY_TYPE_EMPTY = 0,
        ELEMENTARY_TYPE_MCP = 1,
        ELEMENTARY_TYPE_OPTO = 2,
        ELEMENTARY_TYPE_HEAT = 3,
        ELEMENTARY_TYPE_OPTO_HEAT = 4,
        ELEMENTARY_TYPE_INPUT = 5,
        ELEMENTARY_TYPE_OUTPUT = 6,
        ELEMENTARY_TYPE_SOUNDER = 7,
        ELEMENTARY_TYPE_CONVENTIONAL_ZONE = 8,
        ELEMENTARY_TYPE_UNKNOWN = 9,
        ELEMENTARY_TYPE_ALL = 10,
        ELEMENTARY_TYPE_INPUT_OUTPUT = 11
    };
    Q_ENUM(ElementaryType)

    enum CompositeType {
        COMPOSITE_TYPE_NONE = 0,
        COMPOSITE_TYPE_1_IN = 1,
        COMPOSITE_TYPE_2_IN = 2,
        COMPOSITE_TYPE_4_IN = 3,
        COMPOSITE_TYPE_1_OUT = 4,
        COMPOSITE_TYPE_2_OUT = 5,
        COMPOSITE_TYPE_4_OUT = 6,
        COMPOSITE_TYPE_1_IN_1_OUT = 7,
        COMPOSITE_TYPE_2_IN_2_OUT = 8,
        COMPOSITE_TYPE_4_IN_4_OUT = 9,
        COMPOSITE_TYPE_1_ZONE = 10,
        COMPOSITE_TYPE_2_ZONE = 11,
        COMPOSITE_TYPE_4_ZONE = 12
    };
    Q_ENUM(CompositeType)

    // Model codes as stored in the configuration and exchanged with the panel. The model
    // values are named after their code; the device editor shows the catalogue names.
    enum DeviceType {
        DEV_TYPE_NONE = 0,
        DEV_TYPE_MODEL_2 = 2,
        DEV_TYPE_MODEL_3 = 3,
        DEV_TYPE_MODEL_4 = 4,
        DEV_TYPE_MODEL_5 = 5,
        DEV_TYPE_MODEL_8 = 8,
        DEV_TYPE_MODEL_10 = 10,
        DEV_TYPE_ALL = 55,
        DEV_TYPE_MODEL_56 = 56,
        DEV_TYPE_MODEL_57 = 57,
        DEV_TYPE_MODEL_64 = 64,
        DEV_TYPE_MODEL_65 = 65,
        DEV_TYPE_MODEL_66 = 66,
        DEV_TYPE_MODEL_67 = 67,
        DEV_TYPE_MODEL_68 = 68,
        DEV_TYPE_MODEL_69 = 69,
        DEV_TYPE_MODEL_70 = 70,
        DEV_TYPE_MODEL_71 = 71,
        DEV_TYPE_MODEL_72 = 72,
        DEV_TYPE_MODEL_73 = 73,
        DEV_TYPE_MODEL_74 = 74,
        DEV_TYPE_MODEL_75 = 75,
        DEV_TYPE_MODEL_76 = 76,
        DEV_TYPE_MODEL_77 = 77,
        DEV_TYPE_MODEL_78 = 78,
        DEV_TYPE_MODEL_79 = 79,
        DEV_TYPE_MODEL_80 = 80,
        DEV_TYPE_MODEL_81 = 81,
        DEV_TYPE_MODEL_82 = 82,
        DEV_TYPE_MODEL_83 = 83,
        DEV_TYPE_MODEL_84 = 84,
        DEV_TYPE_MODEL_85 = 85,
        DEV_TYPE_MODEL_86 = 86,
        DEV_TYPE_MODEL_87 = 87,
        DEV_TYPE_MODEL_88 = 88,
        DEV_TYPE_MODEL_89 = 89,
        DEV_TYPE_MODEL_90 = 90,
        DEV_TYPE_MODEL_91 = 91,
        DEV_TYPE_MODEL_92 = 92,
        DEV_TYPE_MODEL_93 = 93,
        DEV_TYPE_MODEL_94 = 94,
        DEV_TYPE_MODEL_95 = 95,
        DEV_TYPE_MODEL_96 = 96,
        DEV_TYPE_MODEL_97 = 97,
        DEV_TYPE_MODEL_98 = 98,
        DEV_TYPE_MODEL_99 = 99,
        DEV_TYPE_MODEL_100 = 100,
        DEV_TYPE_MODEL_101 = 101,
        DEV_TYPE_MODEL_102 = 102,
        DEV_TYPE_MODEL_109 = 109,
        DEV_TYPE_MODEL_110 = 110,
        DEV_TYPE_UNKNOWN = 65532,
        DEV_TYPE_MODEL_65534 = 65534
    };
    Q_ENUM(DeviceType)

    // Configuration blocks of a panel, in the order of their JSON keys
    // "bios", "info", "ip", "net", "delay", "gui", "general".
    enum PanelSlot {
        Bios = 0,
        Description = 1,
        Connection = 2,
        Network = 3,
        Delay = 4,
        Gui = 5,
        General = 6
    };
    Q_ENUM(PanelSlot)

    enum PanelGeneralFlags {
        BuzzerOff = 1,
        BatteryFault = 2,
        MainsFault = 4,
        EarthFault = 8,
        LogLoggin = 16,
        LogKeys = 32,
        LogActivations = 64,
        DisableFaultRelay = 128,
        DisableAlarmRelay = 256,
        ActivationInTest = 512,
        OpenLoopFault = 1024,
        DisableSounder1 = 2048,
        DisableSounder2 = 4096,
        EnableAuxPs = 8192
    };
    Q_ENUM(PanelGeneralFlags)

    enum PanelGuiFlags {
        HideArea = 1,
        CommonNetZones = 2,
        AlarmJumpFromMenu = 4
    };
    Q_ENUM(PanelGuiFlags)

    enum PanelDelayFlags {
        ModeOn = 1,
        ConfirmAlarm = 2
    };
    Q_ENUM(PanelDelayFlags)

    enum AccessLevel {
        None = 0,
        User = 1,
        Installer = 2,
        Engineer = 3
    };
    Q_ENUM(AccessLevel)

    // Item kinds ("type") of the generic form model.
    enum DynamicForm {
        Default = 0,
        Label = 1,
        EditBox = 2,
        ItemSection = 3,
        Switch = 4,
        CheckBox = 5,
        Icon = 6,
        SwitchText = 7,
        ComboBox = 8,
        ColorPicker = 9,
        Row = 10,
        ToggleText = 11,
        Button = 12,
        Image = 13
    };
    Q_ENUM(DynamicForm)

    // Translated name of an element kind (context "Defines"); an unknown kind gives
    // "Undefined entity type: <number>". firstCapital false lowers only the first character.
    Q_INVOKABLE static QString entityToString(int type, bool plural = false, bool firstCapital = true);

    // Registers the QML singleton (once); also done automatically when the application starts.
    static void registerQmlTypes();

signals:
    void defaultInstallerPswChanged();

private:
    QString panelVersionConstrain() const { return PANEL_VERSION_CONSTRAIN; }
    QString swVersionConstrain() const { return SW_VERSION_CONSTRAIN; }
    QString swVersion() const { return SW_VERSION; }
    QString inOutType() const { return IN_OUT_TYPE; }
    QString inType() const { return IN_TYPE; }
    QString outType() const { return OUT_TYPE; }
    int deviceIdOffset() const { return DEVICE_ID_OFFSET; }
    int defaultTcpPort() const { return DefaultTcpPort; }
    QVariantMap dynamicFormKinds() const;
};

#endif // VYR_CORE_DEFINES_H

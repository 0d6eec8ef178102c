<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>PanelConnectionMgr</name>
    <message>
        <source>The panel reports %1 loops; a panel has 0 to %2 loops.</source>
        <translation>The panel reports %1 loops; a panel has 0 to %2 loops.</translation>
    </message>
    <message>
        <source>The panel reports its software version as %1, which is no version text.</source>
        <translation>The panel reports its software version as %1, which is no version text.</translation>
    </message>
    <message>
        <source>there is no facility to upload: open or create one first.</source>
        <translation>there is no facility to upload: open or create one first.</translation>
    </message>
    <message>
        <source>the facility holds several panels, and an upload carries the configuration of one panel; nothing was sent.</source>
        <translation>the facility holds several panels, and an upload carries the configuration of one panel; nothing was sent.</translation>
    </message>
    <message>
        <source>No panel was found on a USB port: connect the panel&apos;s USB cable, or choose another connection.</source>
        <translation>No panel was found on a USB port: connect the panel&apos;s USB cable, or choose another connection.</translation>
    </message>
    <message>
        <source>The upload stopped part way: the panel now holds an incomplete configuration and needs a new upload.</source>
        <translation>The upload stopped part way: the panel now holds an incomplete configuration and needs a new upload.</translation>
    </message>
    <message>
        <source>the file does not fit in the flash address range</source>
        <translation>the file does not fit in the flash address range</translation>
    </message>
    <message>
        <source>the file is larger than the panel&apos;s flash (%1 MiB at most)</source>
        <translation>the file is larger than the panel&apos;s flash (%1 MiB at most)</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>the file cannot be read</source>
        <translation>the file cannot be read</translation>
    </message>
    <message>
        <source>the panel&apos;s answer does not match the request</source>
        <translation>the panel&apos;s answer does not match the request</translation>
    </message>
    <message>
        <source>error opening port</source>
        <translation>error opening port</translation>
    </message>
    <message>
        <source>error sending data</source>
        <translation>error sending data</translation>
    </message>
    <message>
        <source>access not granted</source>
        <translation>access not granted</translation>
    </message>
    <message>
        <source>already connected</source>
        <translation>already connected</translation>
    </message>
    <message>
        <source>disconnected</source>
        <translation>disconnected</translation>
    </message>
    <message>
        <source>wrong answer format, sequence number or expected answer</source>
        <translation>wrong answer format, sequence number or expected answer</translation>
    </message>
    <message>
        <source>Unknown error code: %1</source>
        <translation>Unknown error code: %1</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>no connection</source>
        <translation>no connection</translation>
    </message>
    <message>
        <source>time out</source>
        <translation>time out</translation>
    </message>
    <message>
        <source>already started</source>
        <translation>already started</translation>
    </message>
    <message>
        <source>incompatible version.
You can skip this error by configuring the &apos;ignore SW control&apos; in settings &gt; connections</source>
        <translation>incompatible version.
You can skip this error by configuring the &apos;ignore SW control&apos; in settings &gt; connections</translation>
    </message>
    <message>
        <source>some commands were refused by the panel</source>
        <translation>some commands were refused by the panel</translation>
    </message>
    <message>
        <source>unknown result code: %1</source>
        <translation>unknown result code: %1</translation>
    </message>
    <message>
        <source>Panel 1</source>
        <translation>Panel 1</translation>
    </message>
    <message>
        <source>a group or a rule names an element of a panel other than the one uploaded, and the panel would take it as its own; nothing was sent.</source>
        <translation>a group or a rule names an element of a panel other than the one uploaded, and the panel would take it as its own; nothing was sent.</translation>
    </message>
    <message>
        <source>the panel&apos;s configuration holds what an installation cannot keep.</source>
        <translation>the panel&apos;s configuration holds what an installation cannot keep.</translation>
    </message>
    <message>
        <source>The installation was not changed.</source>
        <translation>The installation was not changed.</translation>
    </message>
    <message>
        <source>devices lie on loops the panel does not have; none of the configuration was sent.</source>
        <translation>devices lie on loops the panel does not have; none of the configuration was sent.</translation>
    </message>
    <message>
        <source>a rule names an element the installation does not hold or a loop the panel does not have, and the panel would take it as one of its own; nothing was sent.</source>
        <translation>a rule names an element the installation does not hold or a loop the panel does not have, and the panel would take it as one of its own; nothing was sent.</translation>
    </message>
    <message>
        <source>Loop %1</source>
        <translation>Loop %1</translation>
    </message>
    <message>
        <source>The installation has devices on %1, which the panel does not have (number of loops the panel reports: %2).</source>
        <translation>The installation has devices on %1, which the panel does not have (number of loops the panel reports: %2).</translation>
    </message>
    <message>
        <source>A rule names an element of another panel: %1.</source>
        <translation>A rule names an element of another panel: %1.</translation>
    </message>
    <message>
        <source>A rule names an element the installation does not hold, or none: %1.</source>
        <translation>A rule names an element the installation does not hold, or none: %1.</translation>
    </message>
    <message>
        <source>%1 rules name an element of another panel: %2.</source>
        <translation>%1 rules name an element of another panel: %2.</translation>
    </message>
    <message>
        <source>%1 rules name an element the installation does not hold, or none: %2.</source>
        <translation>%1 rules name an element the installation does not hold, or none: %2.</translation>
    </message>
    <message>
        <source>%1; and %2 more</source>
        <translation>%1; and %2 more</translation>
    </message>
    <message>
        <source>The installation cannot be uploaded as it is.</source>
        <translation>The installation cannot be uploaded as it is.</translation>
    </message>
    <message>
        <source>A rule names a loop the panel does not have (number of loops the panel reports: %1): %2.</source>
        <translation>A rule names a loop the panel does not have (number of loops the panel reports: %1): %2.</translation>
    </message>
    <message>
        <source>%1 rules name a loop the panel does not have (number of loops the panel reports: %2): %3.</source>
        <translation>%1 rules name a loop the panel does not have (number of loops the panel reports: %2): %3.</translation>
    </message>
    <message>
        <source>A rule names a loop past the number of loops stored for the panel (%1), which is checked against the panel&apos;s own once it is connected: %2.</source>
        <translation>A rule names a loop past the number of loops stored for the panel (%1), which is checked against the panel&apos;s own once it is connected: %2.</translation>
    </message>
    <message>
        <source>%1 rules name a loop past the number of loops stored for the panel (%2), which is checked against the panel&apos;s own once it is connected: %3.</source>
        <translation>%1 rules name a loop past the number of loops stored for the panel (%2), which is checked against the panel&apos;s own once it is connected: %3.</translation>
    </message>
    <message>
        <source>No number of loops is stored for the panel: the loops the rules name are checked once it is connected.</source>
        <translation>No number of loops is stored for the panel: the loops the rules name are checked once it is connected.</translation>
    </message>
</context>
</TS>

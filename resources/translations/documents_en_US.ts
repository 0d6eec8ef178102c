<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>XlsxMgr</name>
    <message>
        <source>yes</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>Cause</source>
        <translation>Cause</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Devices</translation>
    </message>
    <message>
        <source>Panel</source>
        <translation>Panel</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Loop</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>Id</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Disabled</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Zone</source>
        <translation>Zone</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Groups</translation>
    </message>
    <message>
        <source>Composite</source>
        <translation>Composite</translation>
    </message>
    <message>
        <source>Zones</source>
        <translation>Zones</translation>
    </message>
    <message>
        <source>In test</source>
        <translation>In test</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Area</translation>
    </message>
    <message>
        <source>Areas</source>
        <translation>Areas</translation>
    </message>
    <message>
        <source>Virtual modules</source>
        <translation>Virtual modules</translation>
    </message>
    <message>
        <source>Reset on rearm</source>
        <translation>Reset on rearm</translation>
    </message>
    <message>
        <source>Create logs</source>
        <translation>Create logs</translation>
    </message>
    <message>
        <source>Display on main screen</source>
        <translation>Display on main screen</translation>
    </message>
    <message>
        <source>Activate on initialization</source>
        <translation>Activate on initialization</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>Items</translation>
    </message>
    <message>
        <source>Maneuvers</source>
        <translation>Maneuvers</translation>
    </message>
    <message>
        <source>Logic operation</source>
        <translation>Logic operation</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>1-%1</source>
        <translation>1-%1</translation>
    </message>
    <message>
        <source>Value is not in range</source>
        <translation>Value is not in range</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>Length exceeded</source>
        <translation>Length exceeded</translation>
    </message>
    <message>
        <source>Up to %1 characters</source>
        <translation>Up to %1 characters</translation>
    </message>
    <message>
        <source>Wrong value selected</source>
        <translation>Wrong value selected</translation>
    </message>
    <message>
        <source>Up to %1 comma separated values</source>
        <translation>Up to %1 comma separated values</translation>
    </message>
    <message>
        <source>no</source>
        <translation>no</translation>
    </message>
    <message>
        <source>Area 1
Zone 1, Panel 1
Device 1, Loop 1, Panel 1
Loop 1, Panel 1
Group 1
Virtual module 1</source>
        <translation>Area 1
Zone 1, Panel 1
Device 1, Loop 1, Panel 1
Loop 1, Panel 1
Group 1
Virtual module 1</translation>
    </message>
    <message>
        <source>Define the source</source>
        <translation>Define the source</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>Effect</translation>
    </message>
    <message>
        <source>Non editable field</source>
        <translation>Non editable field</translation>
    </message>
    <message>
        <source>Leave blank if normal</source>
        <translation>Leave blank if normal</translation>
    </message>
    <message>
        <source>Max. causes counter range</source>
        <translation>Max. causes counter range</translation>
    </message>
    <message>
        <source>Delay range</source>
        <translation>Delay range</translation>
    </message>
</context>
<context>
    <name>PdfMgr</name>
    <message>
        <source>VYR version</source>
        <translation>VYR version</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Panel information</source>
        <translation>Panel information</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Node</source>
        <translation>Node</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Contact information</source>
        <translation>Contact information</translation>
    </message>
    <message>
        <source>Loops information</source>
        <translation>Loops information</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Loop</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>Zone</source>
        <translation>Zone</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Area</translation>
    </message>
    <message>
        <source>Zones information</source>
        <translation>Zones information</translation>
    </message>
    <message>
        <source>Areas</source>
        <translation>Areas</translation>
    </message>
    <message>
        <source>Zones</source>
        <translation>Zones</translation>
    </message>
    <message>
        <source>Groups information</source>
        <translation>Groups information</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Content</translation>
    </message>
    <message>
        <source>Virtual modules information</source>
        <translation>Virtual modules information</translation>
    </message>
    <message>
        <source>Virtual module</source>
        <translation>Virtual module</translation>
    </message>
    <message>
        <source>Reset
on rearm</source>
        <translation>Reset
on rearm</translation>
    </message>
    <message>
        <source>Create
logs</source>
        <translation>Create
logs</translation>
    </message>
    <message>
        <source>Display on
main screen</source>
        <translation>Display on
main screen</translation>
    </message>
    <message>
        <source>Activate on
inicialization</source>
        <translation>Activate on
inicialization</translation>
    </message>
    <message>
        <source>Maneuvers information</source>
        <translation>Maneuvers information</translation>
    </message>
    <message>
        <source>Maneuver</source>
        <translation>Maneuver</translation>
    </message>
    <message>
        <source>Causes</source>
        <translation>Causes</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>Effects</translation>
    </message>
    <message>
        <source>Logic</source>
        <translation>Logic</translation>
    </message>
    <message>
        <source>AND</source>
        <translation>AND</translation>
    </message>
    <message>
        <source>OR</source>
        <translation>OR</translation>
    </message>
</context>
</TS>

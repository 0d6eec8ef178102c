<?xml version='1.0' encoding='utf-8'?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>DeviceEditor</name>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Enter item description</source>
        <translation>Enter item description</translation>
    </message>
    <message>
        <source>Panel</source>
        <translation>Panel</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Loop</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Sounder</source>
        <translation>Sounder</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Enabled</translation>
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
        <source>Number of items to create</source>
        <translation>Number of items to create</translation>
    </message>
    <message>
        <source>Raw</source>
        <translation>Raw</translation>
    </message>
    <message>
        <source>Enter a valid ID</source>
        <translation>Enter a valid ID</translation>
    </message>
    <message>
        <source>Not available ID in this loop</source>
        <translation>Not available ID in this loop</translation>
    </message>
    <message>
        <source>ID already exists</source>
        <translation>ID already exists</translation>
    </message>
    <message>
        <source>Loop %1 has no room for %2 item(s) from address %3</source>
        <translation>Loop %1 has no room for %2 item(s) from address %3</translation>
    </message>
    <message>
        <source>The devices lie on different panels, and a zone belongs to one panel. Edit the devices of each panel apart.</source>
        <translation>The devices lie on different panels, and a zone belongs to one panel. Edit the devices of each panel apart.</translation>
    </message>
</context>
<context>
    <name>DynamicEntityTreeView</name>
    <message numerus="yes">
        <source>Are you sure you want to remove the %n selected item(s)?</source>
        <translation>
            <numerusform>Are you sure you want to remove the selected item?</numerusform>
            <numerusform>Are you sure you want to remove the %n selected items?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Are you sure you want to take the %n selected member(s) out of their group? The elements stay.</source>
        <translation>
            <numerusform>Are you sure you want to take the selected member out of its group? Its element stays.</numerusform>
            <numerusform>Are you sure you want to take the %n selected members out of their groups? Their elements stay.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n item(s) held will be removed as well.</source>
        <translation>
            <numerusform>%n item held will be removed as well.</numerusform>
            <numerusform>%n items held will be removed as well.</numerusform>
        </translation>
    </message>
    <message>
        <source>In composite devices, ALL addresses from that composite device will be removed as well.</source>
        <translation>In composite devices, ALL addresses from that composite device will be removed as well.</translation>
    </message>
    <message numerus="yes">
        <source>%n loop(s) left without devices will be removed as well.</source>
        <translation>
            <numerusform>%n loop left without devices will be removed as well.</numerusform>
            <numerusform>%n loops left without devices will be removed as well.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n cause(s)</source>
        <translation>
            <numerusform>%n cause</numerusform>
            <numerusform>%n causes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n effect(s)</source>
        <translation>
            <numerusform>%n effect</numerusform>
            <numerusform>%n effects</numerusform>
        </translation>
    </message>
    <message>
        <source>The rules that name them are removed as well: %1.</source>
        <translation>The rules that name them are removed as well: %1.</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>&lt;font color='orange'&gt;Attention!&lt;/font&gt;</source>
        <translation>&lt;font color='orange'&gt;Attention!&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Composite items cannot be deleted from this view
Use the Loop view to removed them.</source>
        <translation>Composite items cannot be deleted from this view
Use the Loop view to removed them.</translation>
    </message>
    <message>
        <source>Collapse</source>
        <translation>Collapse</translation>
    </message>
    <message>
        <source>Expand</source>
        <translation>Expand</translation>
    </message>
    <message>
        <source>Update view</source>
        <translation>Update view</translation>
    </message>
    <message>
        <source>Entities</source>
        <translation>Entities</translation>
    </message>
    <message>
        <source>Installation</source>
        <translation>Installation</translation>
    </message>
    <message>
        <source>Panels</source>
        <translation>Panels</translation>
    </message>
    <message>
        <source>Loops</source>
        <translation>Loops</translation>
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
        <source>Zones w/o devices</source>
        <translation>Zones w/o devices</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Groups</translation>
    </message>
    <message>
        <source>Groups w/o items</source>
        <translation>Groups w/o items</translation>
    </message>
    <message>
        <source>Virtual modules</source>
        <translation>Virtual modules</translation>
    </message>
    <message>
        <source>NO ITEMS TO DISPLAY</source>
        <translation>NO ITEMS TO DISPLAY</translation>
    </message>
</context>
<context>
    <name>EntityEditorItem</name>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Download</translation>
    </message>
</context>
<context>
    <name>EntityKindEditor</name>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Enter item description</source>
        <translation>Enter item description</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Enabled</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Panel</source>
        <translation>Panel</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Area</translation>
    </message>
    <message>
        <source>Reset on rearm</source>
        <translation>Reset on rearm</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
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
        <source>Number of items to create</source>
        <translation>Number of items to create</translation>
    </message>
    <message>
        <source>Raw</source>
        <translation>Raw</translation>
    </message>
    <message>
        <source>Enter a valid ID</source>
        <translation>Enter a valid ID</translation>
    </message>
    <message>
        <source>Not available ID in this panel</source>
        <translation>Not available ID in this panel</translation>
    </message>
    <message>
        <source>Not available ID</source>
        <translation>Not available ID</translation>
    </message>
    <message>
        <source>ID already exists</source>
        <translation>ID already exists</translation>
    </message>
    <message>
        <source>There are not %1 free IDs from ID %2</source>
        <translation>There are not %1 free IDs from ID %2</translation>
    </message>
</context>
<context>
    <name>EntityTreeEditor</name>
    <message>
        <source>The loop was not copied</source>
        <translation>The loop was not copied</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Deselect</source>
        <translation>Deselect</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>New device</source>
        <translation>New device</translation>
    </message>
    <message>
        <source>New zone</source>
        <translation>New zone</translation>
    </message>
    <message>
        <source>New area</source>
        <translation>New area</translation>
    </message>
    <message>
        <source>New group</source>
        <translation>New group</translation>
    </message>
    <message>
        <source>New virtual Module</source>
        <translation>New virtual Module</translation>
    </message>
    <message>
        <source>New panel</source>
        <translation>New panel</translation>
    </message>
    <message>
        <source>Edit device</source>
        <translation>Edit device</translation>
    </message>
    <message>
        <source>Edit zone</source>
        <translation>Edit zone</translation>
    </message>
    <message>
        <source>Edit area</source>
        <translation>Edit area</translation>
    </message>
    <message>
        <source>Edit group</source>
        <translation>Edit group</translation>
    </message>
    <message>
        <source>Edit virtual Module</source>
        <translation>Edit virtual Module</translation>
    </message>
    <message>
        <source>Edit panel</source>
        <translation>Edit panel</translation>
    </message>
    <message>
        <source>Collapse</source>
        <translation>Collapse</translation>
    </message>
    <message>
        <source>Expand</source>
        <translation>Expand</translation>
    </message>
    <message>
        <source>Copy loop %1 of panel %2</source>
        <translation>Copy loop %1 of panel %2</translation>
    </message>
    <message>
        <source>No free areas or zones available</source>
        <translation>No free areas or zones available</translation>
    </message>
    <message>
        <source>&lt;font color='red'&gt;Error!&lt;/font&gt;</source>
        <translation>&lt;font color='red'&gt;Error!&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Cannot add item to group
%1</source>
        <translation>Cannot add item to group
%1</translation>
    </message>
    <message>
        <source>Error %1</source>
        <translation>Error %1</translation>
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
        <source>Group</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Virtual module</source>
        <translation>Virtual module</translation>
    </message>
    <message>
        <source>The changes were not saved</source>
        <translation>The changes were not saved</translation>
    </message>
</context>
<context>
    <name>EntityTreeRow</name>
    <message>
        <source>MCP</source>
        <translation>MCP</translation>
    </message>
    <message>
        <source>Smoke</source>
        <translation>Smoke</translation>
    </message>
    <message>
        <source>Heat</source>
        <translation>Heat</translation>
    </message>
    <message>
        <source>Opto-Heat</source>
        <translation>Opto-Heat</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>Sounder</source>
        <translation>Sounder</translation>
    </message>
    <message>
        <source>Conv. zone</source>
        <translation>Conv. zone</translation>
    </message>
</context>
<context>
    <name>FacilityEditor</name>
    <message>
        <source>Enter facility name</source>
        <translation>Enter facility name</translation>
    </message>
    <message>
        <source>Facility name</source>
        <translation>Facility name</translation>
    </message>
</context>
<context>
    <name>FilterBar</name>
    <message>
        <source>Clear filters</source>
        <translation>Clear filters</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>Source:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Description:</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>Input/Output</source>
        <translation>Input/Output</translation>
    </message>
    <message>
        <source>Inputs</source>
        <translation>Inputs</translation>
    </message>
    <message>
        <source>Outputs</source>
        <translation>Outputs</translation>
    </message>
</context>
<context>
    <name>FilterTreeView</name>
    <message>
        <source>Update view</source>
        <translation>Update view</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filter:</translation>
    </message>
    <message>
        <source>Drag me</source>
        <translation>Drag me</translation>
    </message>
    <message>
        <source>Toggle selection</source>
        <translation>Toggle selection</translation>
    </message>
    <message>
        <source>Clear selection</source>
        <translation>Clear selection</translation>
    </message>
</context>
<context>
    <name>LoopEditor</name>
    <message>
        <source>Panel</source>
        <translation>Panel</translation>
    </message>
    <message>
        <source>Loop copied</source>
        <translation>Loop copied</translation>
    </message>
    <message>
        <source>First new loop</source>
        <translation>First new loop</translation>
    </message>
    <message>
        <source>Number of loops to create</source>
        <translation>Number of loops to create</translation>
    </message>
    <message>
        <source>Enter a valid loop</source>
        <translation>Enter a valid loop</translation>
    </message>
    <message>
        <source>Not available loop in this panel</source>
        <translation>Not available loop in this panel</translation>
    </message>
    <message>
        <source>ID already exists</source>
        <translation>ID already exists</translation>
    </message>
</context>
<context>
    <name>PanelEditor</name>
    <message>
        <source>Non EN-54 compliant</source>
        <translation>Non EN-54 compliant</translation>
    </message>
    <message>
        <source>Tone %1</source>
        <translation>Tone %1</translation>
    </message>
    <message>
        <source>VYR Connection</source>
        <translation>VYR Connection</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>TCP-IP</source>
        <translation>TCP-IP</translation>
    </message>
    <message>
        <source>COMM port:</source>
        <translation>COMM port:</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>User</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Installer panel password</source>
        <translation>Installer panel password</translation>
    </message>
    <message>
        <source>Date &amp; time</source>
        <translation>Date &amp; time</translation>
    </message>
    <message>
        <source>Synchronize</source>
        <translation>Synchronize</translation>
    </message>
    <message>
        <source>Synchronize panel's date/time with clock's computer</source>
        <translation>Synchronize panel's date/time with clock's computer</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Panel</source>
        <translation>Panel</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Installer</source>
        <translation>Installer</translation>
    </message>
    <message>
        <source>Panel description</source>
        <translation>Panel description</translation>
    </message>
    <message>
        <source>Contact information</source>
        <translation>Contact information</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Dirtiness event type</source>
        <translation>Dirtiness event type</translation>
    </message>
    <message>
        <source>None</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Fault</source>
        <translation>Fault</translation>
    </message>
    <message>
        <source>Tech</source>
        <translation>Tech</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Dirtiness threshold</source>
        <translation>Dirtiness threshold</translation>
    </message>
    <message>
        <source>Test safety timeout (h)</source>
        <translation>Test safety timeout (h)</translation>
    </message>
    <message>
        <source>Disable buzzer</source>
        <translation>Disable buzzer</translation>
    </message>
    <message>
        <source>Disable sounder 1</source>
        <translation>Disable sounder 1</translation>
    </message>
    <message>
        <source>Disable sounder 2</source>
        <translation>Disable sounder 2</translation>
    </message>
    <message>
        <source>Disable fault relay</source>
        <translation>Disable fault relay</translation>
    </message>
    <message>
        <source>Disable alarm relay</source>
        <translation>Disable alarm relay</translation>
    </message>
    <message>
        <source>Enable auxiliary power supply</source>
        <translation>Enable auxiliary power supply</translation>
    </message>
    <message>
        <source>Disable battery fault</source>
        <translation>Disable battery fault</translation>
    </message>
    <message>
        <source>Disable mains fault</source>
        <translation>Disable mains fault</translation>
    </message>
    <message>
        <source>Disable earth fault</source>
        <translation>Disable earth fault</translation>
    </message>
    <message>
        <source>Enable open loop fault</source>
        <translation>Enable open loop fault</translation>
    </message>
    <message>
        <source>Log logging</source>
        <translation>Log logging</translation>
    </message>
    <message>
        <source>Log keys</source>
        <translation>Log keys</translation>
    </message>
    <message>
        <source>Log activations</source>
        <translation>Log activations</translation>
    </message>
    <message>
        <source>Default sounder settings</source>
        <translation>Default sounder settings</translation>
    </message>
    <message>
        <source>Tone</source>
        <translation>Tone</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>High</source>
        <translation>High</translation>
    </message>
    <message>
        <source>Flash</source>
        <translation>Flash</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>Slow</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>Generate activation while in test</source>
        <translation>Generate activation while in test</translation>
    </message>
    <message>
        <source>Flags</source>
        <translation>Flags</translation>
    </message>
    <message>
        <source>GUI</source>
        <translation>GUI</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>Timeout</translation>
    </message>
    <message>
        <source>Hide areas</source>
        <translation>Hide areas</translation>
    </message>
    <message>
        <source>Show event screen if incident occurs</source>
        <translation>Show event screen if incident occurs</translation>
    </message>
    <message>
        <source>Delay</source>
        <translation>Delay</translation>
    </message>
    <message>
        <source>Delay mode ON</source>
        <translation>Delay mode ON</translation>
    </message>
    <message>
        <source>Delay 1</source>
        <translation>Delay 1</translation>
    </message>
    <message>
        <source>Delay 2</source>
        <translation>Delay 2</translation>
    </message>
    <message>
        <source>Incremental</source>
        <translation>Incremental</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Timestamp init</source>
        <translation>Timestamp init</translation>
    </message>
    <message>
        <source>Timestamp end</source>
        <translation>Timestamp end</translation>
    </message>
    <message>
        <source>Alarm confirmation</source>
        <translation>Alarm confirmation</translation>
    </message>
    <message>
        <source>Confirmation mode</source>
        <translation>Confirmation mode</translation>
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
        <source>Time between alarms (min)</source>
        <translation>Time between alarms (min)</translation>
    </message>
    <message>
        <source>Number of alarms</source>
        <translation>Number of alarms</translation>
    </message>
    <message>
        <source>Panels network</source>
        <translation>Panels network</translation>
    </message>
    <message>
        <source>Node</source>
        <translation>Node</translation>
    </message>
    <message>
        <source>Command filter</source>
        <translation>Command filter</translation>
    </message>
    <message>
        <source>Event filter</source>
        <translation>Event filter</translation>
    </message>
    <message>
        <source>Key filter</source>
        <translation>Key filter</translation>
    </message>
    <message>
        <source>IP network</source>
        <translation>IP network</translation>
    </message>
    <message>
        <source>IP Connection mode</source>
        <translation>IP Connection mode</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Disabled</translation>
    </message>
    <message>
        <source>Static</source>
        <translation>Static</translation>
    </message>
    <message>
        <source>Dynamic</source>
        <translation>Dynamic</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>IP address</translation>
    </message>
    <message>
        <source>Mask</source>
        <translation>Mask</translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation>Gateway</translation>
    </message>
    <message>
        <source>DNS 1</source>
        <translation>DNS 1</translation>
    </message>
    <message>
        <source>DNS 2</source>
        <translation>DNS 2</translation>
    </message>
    <message>
        <source>Developers</source>
        <translation>Developers</translation>
    </message>
    <message>
        <source>Raw</source>
        <translation>Raw</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Invalid address</source>
        <translation>Invalid address</translation>
    </message>
    <message>
        <source>Looking for ports...</source>
        <translation>Looking for ports...</translation>
    </message>
    <message>
        <source>not found</source>
        <translation>not found</translation>
    </message>
</context>
<context>
    <name>TreeHeader</name>
    <message>
        <source>Device</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>Virtual module</source>
        <translation>Virtual module</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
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
        <source>Zone description</source>
        <translation>Zone description</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Area</translation>
    </message>
    <message>
        <source>Area description</source>
        <translation>Area description</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Groups</translation>
    </message>
    <message>
        <source>Zones</source>
        <translation>Zones</translation>
    </message>
    <message>
        <source>Zone descriptions</source>
        <translation>Zone descriptions</translation>
    </message>
    <message>
        <source>Areas</source>
        <translation>Areas</translation>
    </message>
    <message>
        <source>Modes</source>
        <translation>Modes</translation>
    </message>
    <message>
        <source>VM</source>
        <translation>VM</translation>
    </message>
    <message>
        <source>Cause/Effect</source>
        <translation>Cause/Effect</translation>
    </message>
</context>
<context>
    <name>TreeRowCells</name>
    <message>
        <source>In test</source>
        <translation>In test</translation>
    </message>
    <message>
        <source>Inherited in test</source>
        <translation>Inherited in test</translation>
    </message>
    <message>
        <source>Not in test</source>
        <translation>Not in test</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Disabled</translation>
    </message>
    <message>
        <source>Inherited disabled</source>
        <translation>Inherited disabled</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Enabled</translation>
    </message>
    <message>
        <source>Enter description here</source>
        <translation>Enter description here</translation>
    </message>
</context>
<context>
    <name>VmFlagsHeader</name>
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
        <source>Activated on
power on</source>
        <translation>Activated on
power on</translation>
    </message>
</context>
<context>
    <name>EditBox</name>
    <message>
        <source>At most %1 characters</source>
        <translation>At most %1 characters</translation>
    </message>
</context>
<context>
    <name>EditorLogic</name>
    <message>
        <source>Address required</source>
        <translation>Address required</translation>
    </message>
    <message>
        <source>Invalid address</source>
        <translation>Invalid address</translation>
    </message>
    <message>
        <source>The Raw row does not hold a record: its text is not a JSON object.</source>
        <translation>The Raw row does not hold a record: its text is not a JSON object.</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 to %2</translation>
    </message>
</context>
</TS>
<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="en_US">
<context>
    <name>DocumentParse</name>
    <message>
        <source>%1 is given twice.</source>
        <translation>%1 is given twice.</translation>
    </message>
</context>
<context>
    <name>Cause</name>
    <message>
        <source>not</source>
        <translation>not</translation>
    </message>
    <message>
        <source>remote in panel %1</source>
        <translation>remote in panel %1</translation>
    </message>
    <message>
        <source>; number of events: %1</source>
        <translation>; number of events: %1</translation>
    </message>
    <message>
        <source>%1 %2 (%3): %4 %5 %6 %7%8</source>
        <translation>%1 %2 (%3): %4 %5 %6 %7%8</translation>
    </message>
    <message>
        <source>ID: %1</source>
        <translation>ID: %1</translation>
    </message>
    <message>
        <source>event %1</source>
        <translation>event %1</translation>
    </message>
    <message>
        <source>subtype %1</source>
        <translation>subtype %1</translation>
    </message>
</context>
<context>
    <name>Defines</name>
    <message>
        <source>Devices</source>
        <translation>Devices</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>Zones</source>
        <translation>Zones</translation>
    </message>
    <message>
        <source>Zone</source>
        <translation>Zone</translation>
    </message>
    <message>
        <source>Areas</source>
        <translation>Areas</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Area</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Groups</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Virtual modules</source>
        <translation>Virtual modules</translation>
    </message>
    <message>
        <source>Virtual module</source>
        <translation>Virtual module</translation>
    </message>
    <message>
        <source>Loops</source>
        <translation>Loops</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Loop</translation>
    </message>
    <message>
        <source>Panels</source>
        <translation>Panels</translation>
    </message>
    <message>
        <source>Panel</source>
        <translation>Panel</translation>
    </message>
    <message>
        <source>Installations</source>
        <translation>Installations</translation>
    </message>
    <message>
        <source>Installation</source>
        <translation>Installation</translation>
    </message>
    <message>
        <source>Composite</source>
        <translation>Composite</translation>
    </message>
    <message>
        <source>Undefined entity type: %1</source>
        <translation>Undefined entity type: %1</translation>
    </message>
</context>
<context>
    <name>Device</name>
    <message>
        <source>address list is short</source>
        <translation>address list is short</translation>
    </message>
    <message>
        <source>address list is not a loop and an address</source>
        <translation>address list is not a loop and an address</translation>
    </message>
    <message>
        <source>MCP</source>
        <extracomment>Manual Call Point</extracomment>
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
        <source>Conventional zone</source>
        <translation>Conventional zone</translation>
    </message>
    <message>
        <source>All</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Input/Output</source>
        <translation>Input/Output</translation>
    </message>
    <message>
        <source>Undefined class type: %1</source>
        <translation>Undefined class type: %1</translation>
    </message>
    <message>
        <source>1 Input</source>
        <translation>1 Input</translation>
    </message>
    <message>
        <source>2 Inputs</source>
        <translation>2 Inputs</translation>
    </message>
    <message>
        <source>4 Inputs</source>
        <translation>4 Inputs</translation>
    </message>
    <message>
        <source>1 Outputs</source>
        <translation>1 Outputs</translation>
    </message>
    <message>
        <source>2 Outputs</source>
        <translation>2 Outputs</translation>
    </message>
    <message>
        <source>4 Outputs</source>
        <translation>4 Outputs</translation>
    </message>
    <message>
        <source>1 Input 1 Output</source>
        <translation>1 Input 1 Output</translation>
    </message>
    <message>
        <source>2 Inputs 2 Outputs</source>
        <translation>2 Inputs 2 Outputs</translation>
    </message>
    <message>
        <source>4 Inputs 4 Outputs</source>
        <translation>4 Inputs 4 Outputs</translation>
    </message>
    <message>
        <source>1 Conventional zones</source>
        <translation>1 Conventional zones</translation>
    </message>
    <message>
        <source>2 Conventional zones</source>
        <translation>2 Conventional zones</translation>
    </message>
    <message>
        <source>4 Conventional zones</source>
        <translation>4 Conventional zones</translation>
    </message>
    <message>
        <source>Undefined composite type: %1</source>
        <translation>Undefined composite type: %1</translation>
    </message>
    <message>
        <source>its class %1 is not one of the device classes</source>
        <translation>its class %1 is not one of the device classes</translation>
    </message>
</context>
<context>
    <name>Effect</name>
    <message>
        <source>flash %1</source>
        <translation>flash %1</translation>
    </message>
    <message>
        <source>volume %1</source>
        <translation>volume %1</translation>
    </message>
    <message>
        <source>action %1</source>
        <translation>action %1</translation>
    </message>
    <message>
        <source>tone %1</source>
        <translation>tone %1</translation>
    </message>
    <message>
        <source>off</source>
        <translation>off</translation>
    </message>
    <message>
        <source>low</source>
        <translation>low</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>high</source>
        <translation>high</translation>
    </message>
    <message>
        <source>slow</source>
        <translation>slow</translation>
    </message>
    <message>
        <source>fast</source>
        <translation>fast</translation>
    </message>
    <message>
        <source>tone: %1, volume: %2, flash: %3</source>
        <translation>tone: %1, volume: %2, flash: %3</translation>
    </message>
    <message>
        <source>ID: %1</source>
        <translation>ID: %1</translation>
    </message>
    <message>
        <source>with %1 seconds delay</source>
        <translation>with %1 seconds delay</translation>
    </message>
</context>
<context>
    <name>EntityManager</name>
    <message>
        <source>%1 could not be copied to loop %2: nothing was copied.</source>
        <translation>%1 could not be copied to loop %2: nothing was copied.</translation>
    </message>
    <message>
        <source>No zone of panel %1 is free for the copy of loop %2: nothing was copied.</source>
        <translation>No zone of panel %1 is free for the copy of loop %2: nothing was copied.</translation>
    </message>
    <message>
        <source>No area is free for the copy of loop %1: nothing was copied.</source>
        <translation>No area is free for the copy of loop %1: nothing was copied.</translation>
    </message>
    <message>
        <source>Loop %1 of panel %2 already holds devices: nothing was copied.</source>
        <translation>Loop %1 of panel %2 already holds devices: nothing was copied.</translation>
    </message>
    <message>
        <source>Loop %1 is past the last loop of a panel, loop %2: nothing was copied.</source>
        <translation>Loop %1 is past the last loop of a panel, loop %2: nothing was copied.</translation>
    </message>
    <message>
        <source>Loop %1 of panel %2 holds no devices: there is nothing to copy.</source>
        <translation>Loop %1 of panel %2 holds no devices: there is nothing to copy.</translation>
    </message>
    <message>
        <source>The copy names no loop of the installation: nothing was copied.</source>
        <translation>The copy names no loop of the installation: nothing was copied.</translation>
    </message>
    <message>
        <source>The copy names no loop of panel %1 to copy onto: nothing was copied.</source>
        <translation>The copy names no loop of panel %1 to copy onto: nothing was copied.</translation>
    </message>
    <message>
        <source>%1 cannot move to panel %2 through its record: an element stays on the panel it lies on.</source>
        <translation>%1 cannot move to panel %2 through its record: an element stays on the panel it lies on.</translation>
    </message>
    <message>
        <source>%1 cannot become %2 through its record: what names it would go on naming the old number.</source>
        <translation>%1 cannot become %2 through its record: what names it would go on naming the old number.</translation>
    </message>
    <message>
        <source>it is not in the installation</source>
        <translation>it is not in the installation</translation>
    </message>
    <message>
        <source>%1 lists the member %2, which lies on a panel the file does not hold.</source>
        <translation>%1 lists the member %2, which lies on a panel the file does not hold.</translation>
    </message>
    <message>
        <source>The settings of Panel %1 are not an object.</source>
        <translation>The settings of Panel %1 are not an object.</translation>
    </message>
    <message>
        <source>%1 names no element an installation keeps.</source>
        <translation>%1 names no element an installation keeps.</translation>
    </message>
    <message>
        <source>%1 cannot move to %2: another element is there.</source>
        <translation>%1 cannot move to %2: another element is there.</translation>
    </message>
    <message>
        <source>%1 cannot move to %2 while another element is put in its place in the same change.</source>
        <translation>%1 cannot move to %2 while another element is put in its place in the same change.</translation>
    </message>
    <message>
        <source>The record names no kind of element.</source>
        <translation>The record names no kind of element.</translation>
    </message>
    <message>
        <source>%1 cannot take the member %2: %3</source>
        <translation>%1 cannot take the member %2: %3</translation>
    </message>
    <message>
        <source>%1 cannot be kept: it is given twice.</source>
        <translation>%1 cannot be kept: it is given twice.</translation>
    </message>
    <message>
        <source>%1 cannot be kept: its member %2 would be in more than %3 groups.</source>
        <translation>%1 cannot be kept: its member %2 would be in more than %3 groups.</translation>
    </message>
    <message>
        <source>An answer of the panel cannot be kept: %1 (keys: %2).</source>
        <translation>An answer of the panel cannot be kept: %1 (keys: %2).</translation>
    </message>
    <message>
        <source>The panel&apos;s settings block &quot;%1&quot; cannot be kept: its answer holds no such block.</source>
        <translation>The panel&apos;s settings block &quot;%1&quot; cannot be kept: its answer holds no such block.</translation>
    </message>
    <message>
        <source>%1 cannot be kept: %2.</source>
        <translation>%1 cannot be kept: %2.</translation>
    </message>
    <message>
        <source>it does not fit the installation</source>
        <translation>it does not fit the installation</translation>
    </message>
    <message>
        <source>A &quot;%1&quot; answer of the panel cannot be kept: %2.</source>
        <translation>A &quot;%1&quot; answer of the panel cannot be kept: %2.</translation>
    </message>
    <message>
        <source>The panel key &quot;%1&quot; is not a panel number from 0 to %2.</source>
        <translation>The panel key &quot;%1&quot; is not a panel number from 0 to %2.</translation>
    </message>
    <message>
        <source>There is no installation to save.</source>
        <translation>There is no installation to save.</translation>
    </message>
    <message>
        <source>An answer of the panel cannot be kept: it answers no reading of the installation.</source>
        <translation>An answer of the panel cannot be kept: it answers no reading of the installation.</translation>
    </message>
    <message>
        <source>An answer to the reading of the %1 cannot be kept: its record carries no number.</source>
        <translation>An answer to the reading of the %1 cannot be kept: its record carries no number.</translation>
    </message>
    <message>
        <source>An answer to the reading of the devices of loop %1 cannot be kept: it gives a device of loop %2.</source>
        <translation>An answer to the reading of the devices of loop %1 cannot be kept: it gives a device of loop %2.</translation>
    </message>
    <message>
        <source>%1 leaves out its member %2, which is already in %3 groups, as many as an element can be in.</source>
        <translation>%1 leaves out its member %2, which is already in %3 groups, as many as an element can be in.</translation>
    </message>
    <message>
        <source>An answer to the reading of the %1 cannot be kept: %2.</source>
        <translation>An answer to the reading of the %1 cannot be kept: %2.</translation>
    </message>
</context>
<context>
    <name>FileRead</name>
    <message>
        <source>It is not a regular file (a device, a pipe or a folder).</source>
        <translation>It is not a regular file (a device, a pipe or a folder).</translation>
    </message>
    <message>
        <source>It is larger than any file of its kind (%1 at most).</source>
        <translation>It is larger than any file of its kind (%1 at most).</translation>
    </message>
</context>
<context>
    <name>Group</name>
    <message>
        <source>member %1 is listed twice</source>
        <translation>member %1 is listed twice</translation>
    </message>
    <message>
        <source>%1 members, more than %2</source>
        <translation>%1 members, more than %2</translation>
    </message>
    <message>
        <source>%1 is listed twice</source>
        <translation>%1 is listed twice</translation>
    </message>
    <message>
        <source>its type is not a whole number</source>
        <translation>its type is not a whole number</translation>
    </message>
    <message>
        <source>it holds members of kind %1, not of kind %2</source>
        <translation>it holds members of kind %1, not of kind %2</translation>
    </message>
    <message>
        <source>The item names no element of the installation</source>
        <translation>The item names no element of the installation</translation>
    </message>
    <message>
        <source>Only devices, zones, areas and virtual modules can be in a group</source>
        <translation>Only devices, zones, areas and virtual modules can be in a group</translation>
    </message>
    <message>
        <source>The item is already in %1 groups, as many as an element can be in</source>
        <translation>The item is already in %1 groups, as many as an element can be in</translation>
    </message>
    <message>
        <source>No error</source>
        <translation>No error</translation>
    </message>
    <message>
        <source>Maximum allowed items exceeded</source>
        <translation>Maximum allowed items exceeded</translation>
    </message>
    <message>
        <source>Item already added</source>
        <translation>Item already added</translation>
    </message>
    <message>
        <source>Item type does not match with existing items</source>
        <translation>Item type does not match with existing items</translation>
    </message>
    <message>
        <source>Item does not exists</source>
        <translation>Item does not exists</translation>
    </message>
    <message>
        <source>Unknown error code: %1</source>
        <translation>Unknown error code: %1</translation>
    </message>
    <message>
        <source>its members are not a list</source>
        <translation>its members are not a list</translation>
    </message>
</context>
<context>
    <name>Incident</name>
    <message>
        <source>not</source>
        <translation>not</translation>
    </message>
</context>
<context>
    <name>IncidentModel</name>
    <message>
        <source>Start of simulation. Total incidents to process: %1</source>
        <translation>Start of simulation. Total incidents to process: %1</translation>
    </message>
    <message>
        <source>User stopped simulation. Total effects triggered so far: %1</source>
        <translation>User stopped simulation. Total effects triggered so far: %1</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Activation</source>
        <translation>Activation</translation>
    </message>
    <message>
        <source>Debug</source>
        <translation>Debug</translation>
    </message>
    <message>
        <source>Unknown incident type: %1</source>
        <translation>Unknown incident type: %1</translation>
    </message>
    <message>
        <source>End of simulation. Total effects triggered: %1</source>
        <translation>End of simulation. Total effects triggered: %1</translation>
    </message>
</context>
<context>
    <name>ManeuverEngine</name>
    <message>
        <source>Processing incident %1: %2; enabled: %3</source>
        <translation>Processing incident %1: %2; enabled: %3</translation>
    </message>
    <message>
        <source>true</source>
        <translation>true</translation>
    </message>
    <message>
        <source>false</source>
        <translation>false</translation>
    </message>
    <message>
        <source>Running incident %1: %2</source>
        <translation>Running incident %1: %2</translation>
    </message>
    <message>
        <source>Processing incident %1 ends</source>
        <translation>Processing incident %1 ends</translation>
    </message>
    <message>
        <source>%2Processing source: %1</source>
        <translation>%2Processing source: %1</translation>
    </message>
    <message>
        <source>%2Already processed: %1</source>
        <translation>%2Already processed: %1</translation>
    </message>
    <message>
        <source>%2Processing parents of %1</source>
        <translation>%2Processing parents of %1</translation>
    </message>
    <message>
        <source>%1Processing source ends</source>
        <translation>%1Processing source ends</translation>
    </message>
    <message>
        <source>%2Activating effect: %1</source>
        <translation>%2Activating effect: %1</translation>
    </message>
</context>
<context>
    <name>ManeuverManager</name>
    <message>
        <source>%1 rules belong to a maneuver the installation does not hold, and the maneuver screens do not show them: %2.</source>
        <translation>%1 rules belong to a maneuver the installation does not hold, and the maneuver screens do not show them: %2.</translation>
    </message>
    <message>
        <source>A rule belongs to a maneuver the installation does not hold, and the maneuver screens do not show it: %1.</source>
        <translation>A rule belongs to a maneuver the installation does not hold, and the maneuver screens do not show it: %1.</translation>
    </message>
    <message>
        <source>%1; and %2 more</source>
        <translation>%1; and %2 more</translation>
    </message>
    <message>
        <source>number missing or not a whole number</source>
        <translation>number missing or not a whole number</translation>
    </message>
    <message>
        <source>number %1 outside 0..%2</source>
        <translation>number %1 outside 0..%2</translation>
    </message>
    <message>
        <source>cause %1 is already stored</source>
        <translation>cause %1 is already stored</translation>
    </message>
    <message>
        <source>effect %1 is already stored</source>
        <translation>effect %1 is already stored</translation>
    </message>
    <message>
        <source>the cause table is full</source>
        <translation>the cause table is full</translation>
    </message>
    <message>
        <source>the effect table is full</source>
        <translation>the effect table is full</translation>
    </message>
    <message>
        <source>%1 cannot be kept: %2.</source>
        <translation>%1 cannot be kept: %2.</translation>
    </message>
    <message>
        <source>Maneuver %1: its description has %2 characters, more than the %3 an installation keeps.</source>
        <translation>Maneuver %1: its description has %2 characters, more than the %3 an installation keeps.</translation>
    </message>
    <message>
        <source>Cause %1: its number of events, %2, is outside 1 to %3.</source>
        <translation>Cause %1: its number of events, %2, is outside 1 to %3.</translation>
    </message>
    <message>
        <source>Cause %1: it names panel %2, and an installation has panels 1 to %3.</source>
        <translation>Cause %1: it names panel %2, and an installation has panels 1 to %3.</translation>
    </message>
    <message>
        <source>Effect %1: its delay of %2 seconds is outside 0 to %3.</source>
        <translation>Effect %1: its delay of %2 seconds is outside 0 to %3.</translation>
    </message>
    <message>
        <source>Maneuver %1</source>
        <translation>Maneuver %1</translation>
    </message>
    <message>
        <source>Cause %1</source>
        <translation>Cause %1</translation>
    </message>
    <message>
        <source>Effect %1</source>
        <translation>Effect %1</translation>
    </message>
    <message>
        <source>MCP</source>
        <extracomment>manual fire call point</extracomment>
        <translation>MCP</translation>
    </message>
    <message>
        <source>alarm</source>
        <translation>alarm</translation>
    </message>
    <message>
        <source>any</source>
        <translation>any</translation>
    </message>
    <message>
        <source>detector</source>
        <translation>detector</translation>
    </message>
    <message>
        <source>smoke detector</source>
        <translation>smoke detector</translation>
    </message>
    <message>
        <source>heat</source>
        <translation>heat</translation>
    </message>
    <message>
        <source>pre-alarm</source>
        <translation>pre-alarm</translation>
    </message>
    <message>
        <source>fault</source>
        <translation>fault</translation>
    </message>
    <message>
        <source>power</source>
        <translation>power</translation>
    </message>
    <message>
        <source>sounder</source>
        <translation>sounder</translation>
    </message>
    <message>
        <source>technical</source>
        <translation>technical</translation>
    </message>
    <message>
        <source>on</source>
        <translation>on</translation>
    </message>
    <message>
        <source>off</source>
        <translation>off</translation>
    </message>
    <message>
        <source>reset</source>
        <translation>reset</translation>
    </message>
    <message>
        <source>key</source>
        <translation>key</translation>
    </message>
    <message>
        <source>activate</source>
        <translation>activate</translation>
    </message>
    <message>
        <source>no effect configured</source>
        <translation>no effect configured</translation>
    </message>
    <message>
        <source>activate all</source>
        <translation>activate all</translation>
    </message>
    <message>
        <source>activate only sounders</source>
        <translation>activate only sounders</translation>
    </message>
    <message>
        <source>activate only relays</source>
        <translation>activate only relays</translation>
    </message>
    <message>
        <source>deactivate all</source>
        <translation>deactivate all</translation>
    </message>
    <message>
        <source>change mode to enable</source>
        <translation>change mode to enable</translation>
    </message>
    <message>
        <source>change mode to disable</source>
        <translation>change mode to disable</translation>
    </message>
    <message>
        <source>An answer of the panel cannot be kept: it answers no reading of the rules.</source>
        <translation>An answer of the panel cannot be kept: it answers no reading of the rules.</translation>
    </message>
    <message>
        <source>An answer to the reading of the %1 cannot be kept: its record carries no number the installation keeps.</source>
        <translation>An answer to the reading of the %1 cannot be kept: its record carries no number the installation keeps.</translation>
    </message>
    <message>
        <source>maneuver %1, the cause naming no element (ID %2)</source>
        <translation>maneuver %1, the cause naming no element (ID %2)</translation>
    </message>
    <message>
        <source>maneuver %1, the effect naming no element (ID %2)</source>
        <translation>maneuver %1, the effect naming no element (ID %2)</translation>
    </message>
    <message>
        <source>maneuver %1, the cause on %2 (ID %3)</source>
        <translation>maneuver %1, the cause on %2 (ID %3)</translation>
    </message>
    <message>
        <source>maneuver %1, the effect on %2 (ID %3)</source>
        <translation>maneuver %1, the effect on %2 (ID %3)</translation>
    </message>
    <message>
        <source>a maneuver not held, the cause naming no element (ID %1)</source>
        <translation>a maneuver not held, the cause naming no element (ID %1)</translation>
    </message>
    <message>
        <source>a maneuver not held, the effect naming no element (ID %1)</source>
        <translation>a maneuver not held, the effect naming no element (ID %1)</translation>
    </message>
    <message>
        <source>a maneuver not held, the cause on %1 (ID %2)</source>
        <translation>a maneuver not held, the cause on %1 (ID %2)</translation>
    </message>
    <message>
        <source>a maneuver not held, the effect on %1 (ID %2)</source>
        <translation>a maneuver not held, the effect on %1 (ID %2)</translation>
    </message>
    <message>
        <source>%1 cannot be kept: the record numbers it %2, and a rule keeps its number.</source>
        <translation>%1 cannot be kept: the record numbers it %2, and a rule keeps its number.</translation>
    </message>
    <message>
        <source>%1 cannot be kept: it is not stored.</source>
        <translation>%1 cannot be kept: it is not stored.</translation>
    </message>
    <message>
        <source>%1 cannot be kept: maneuver %2 is not one the installation holds.</source>
        <translation>%1 cannot be kept: maneuver %2 is not one the installation holds.</translation>
    </message>
</context>
<context>
    <name>ManeuverModel</name>
    <message>
        <source>Error creating maneuver: maximum maneuvers reached</source>
        <translation>Error creating maneuver: maximum maneuvers reached</translation>
    </message>
    <message>
        <source>Error creating cause: maximum causes reached</source>
        <translation>Error creating cause: maximum causes reached</translation>
    </message>
    <message>
        <source>Error creating effect: maximum effects reached</source>
        <translation>Error creating effect: maximum effects reached</translation>
    </message>
    <message>
        <source>Error creating cause and effect: maximum reached</source>
        <translation>Error creating cause and effect: maximum reached</translation>
    </message>
    <message>
        <source>Error creating effect: a maneuver can act only on elements of its own panel, panel %1</source>
        <translation>Error creating effect: a maneuver can act only on elements of its own panel, panel %1</translation>
    </message>
    <message>
        <source>Unknown error code: %1</source>
        <translation>Unknown error code: %1</translation>
    </message>
    <message>
        <source>The record cannot be kept: %1.</source>
        <translation>The record cannot be kept: %1.</translation>
    </message>
    <message>
        <source>it is no JSON object</source>
        <translation>it is no JSON object</translation>
    </message>
    <message>
        <source>%1 cannot be kept: it is no rule of maneuver %2.</source>
        <translation>%1 cannot be kept: it is no rule of maneuver %2.</translation>
    </message>
    <message>
        <source>The maneuver edited is no longer stored: nothing was changed.</source>
        <translation>The maneuver edited is no longer stored: nothing was changed.</translation>
    </message>
    <message>
        <source>The record is no maneuver, cause or effect: nothing was changed.</source>
        <translation>The record is no maneuver, cause or effect: nothing was changed.</translation>
    </message>
</context>
<context>
    <name>PanelTestMgr</name>
    <message>
        <source>Error opening port</source>
        <translation>Error opening port</translation>
    </message>
    <message>
        <source>Error sending data</source>
        <translation>Error sending data</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Disconnected</translation>
    </message>
    <message>
        <source>Bad JSON format or wrong sequence number</source>
        <translation>Bad JSON format or wrong sequence number</translation>
    </message>
    <message>
        <source>Unknown error code: %1</source>
        <translation>Unknown error code: %1</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Comment line</source>
        <translation>Comment line</translation>
    </message>
    <message>
        <source>No connection</source>
        <translation>No connection</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>Timeout</translation>
    </message>
    <message>
        <source>Already started</source>
        <translation>Already started</translation>
    </message>
    <message>
        <source>Wrong answer</source>
        <translation>Wrong answer</translation>
    </message>
    <message>
        <source>Wrong request</source>
        <translation>Wrong request</translation>
    </message>
    <message>
        <source>Invalid test line</source>
        <translation>Invalid test line</translation>
    </message>
    <message>
        <source>Command sent</source>
        <translation>Command sent</translation>
    </message>
    <message>
        <source>Silent sent</source>
        <translation>Silent sent</translation>
    </message>
    <message>
        <source>Test cancelled</source>
        <translation>Test cancelled</translation>
    </message>
    <message>
        <source>Unknown result: %1</source>
        <translation>Unknown result: %1</translation>
    </message>
    <message>
        <source>The file is larger than any test script (%1 MiB at most).</source>
        <translation>The file is larger than any test script (%1 MiB at most).</translation>
    </message>
    <message>
        <source>Together with the loaded lines, the script would be larger than any test script (%1 MiB at most).</source>
        <translation>Together with the loaded lines, the script would be larger than any test script (%1 MiB at most).</translation>
    </message>
    <message>
        <source>The script would have more lines than any test script (%1 at most).</source>
        <translation>The script would have more lines than any test script (%1 at most).</translation>
    </message>
</context>
<context>
    <name>PdfMgr</name>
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
initialization</source>
        <translation>Activate on
initialization</translation>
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
        <source>VYR version</source>
        <translation>VYR version</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Loop</translation>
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
    <message>
        <source>Panel</source>
        <translation>Panel</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Loop</source>
        <translation>Loop</translation>
    </message>
    <message>
        <source>Panel</source>
        <translation>Panel</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Auto-save (min)</source>
        <translation>Auto-save (min)</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>Touch panel</source>
        <translation>Touch panel</translation>
    </message>
    <message>
        <source>Enable this option when device has a touchscreen</source>
        <translation>Enable this option when device has a touchscreen</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>Theme</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Dark</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Accent</source>
        <translation>Accent</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Selection</translation>
    </message>
    <message>
        <source>Font size</source>
        <translation>Font size</translation>
    </message>
    <message>
        <source>Remember last menu</source>
        <translation>Remember last menu</translation>
    </message>
    <message>
        <source>When starting app, automatically switch to the last menu displayed</source>
        <translation>When starting app, automatically switch to the last menu displayed</translation>
    </message>
    <message>
        <source>Avatar</source>
        <translation>Avatar</translation>
    </message>
    <message>
        <source>Select image</source>
        <translation>Select image</translation>
    </message>
    <message>
        <source>No image</source>
        <translation>No image</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>Cloud</translation>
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
        <source>Connectivity</source>
        <translation>Connectivity</translation>
    </message>
    <message>
        <source>Ignore panel software version constraint</source>
        <translation>Ignore panel software version constraint</translation>
    </message>
    <message>
        <source>Developers</source>
        <translation>Developers</translation>
    </message>
    <message>
        <source>Developer mode</source>
        <translation>Developer mode</translation>
    </message>
    <message>
        <source>Unclosed session</source>
        <translation>Unclosed session</translation>
    </message>
    <message>
        <source>Installer access code</source>
        <translation>Installer access code</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Login</translation>
    </message>
</context>
<context>
    <name>XlsxImport</name>
    <message>
        <source>the rules of maneuver %1, which the installation did not hold, are left out: a maneuver row of the sheet takes that number: %2</source>
        <translation>the rules of maneuver %1, which the installation did not hold, are left out: a maneuver row of the sheet takes that number: %2</translation>
    </message>
    <message>
        <source>a cause&apos;s hidden cell &quot;%1&quot; cannot be read</source>
        <translation>a cause&apos;s hidden cell &quot;%1&quot; cannot be read</translation>
    </message>
    <message>
        <source>a cause&apos;s hidden cell &quot;%1&quot; names a remote panel other than the one its source &quot;%2&quot; lies on</source>
        <translation>a cause&apos;s hidden cell &quot;%1&quot; names a remote panel other than the one its source &quot;%2&quot; lies on</translation>
    </message>
    <message>
        <source>an effect&apos;s hidden cell &quot;%1&quot; cannot be read</source>
        <translation>an effect&apos;s hidden cell &quot;%1&quot; cannot be read</translation>
    </message>
    <message>
        <source>the hidden cell %1 &quot;%2&quot; cannot be read</source>
        <translation>the hidden cell %1 &quot;%2&quot; cannot be read</translation>
    </message>
    <message>
        <source>Sheet &quot;%1&quot;, row %2: %3</source>
        <translation>Sheet &quot;%1&quot;, row %2: %3</translation>
    </message>
    <message>
        <source>the installation&apos;s name, &quot;%1&quot;</source>
        <translation>the installation&apos;s name, &quot;%1&quot;</translation>
    </message>
    <message>
        <source>panel %1, &quot;%2&quot;: its name, link, access code, installer, contact, number of loops and other settings</source>
        <translation>panel %1, &quot;%2&quot;: its name, link, access code, installer, contact, number of loops and other settings</translation>
    </message>
    <message>
        <source>the names and switches of the loops the workbook lists</source>
        <translation>the names and switches of the loops the workbook lists</translation>
    </message>
    <message>
        <source>Kept from the open installation, as a workbook does not carry them: %1.</source>
        <translation>Kept from the open installation, as a workbook does not carry them: %1.</translation>
    </message>
    <message>
        <source>it names the same element as row %1</source>
        <translation>it names the same element as row %1</translation>
    </message>
    <message>
        <source>the installation cannot hold this element</source>
        <translation>the installation cannot hold this element</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; is not a number from 1 to %3</source>
        <translation>%1 &quot;%2&quot; is not a number from 1 to %3</translation>
    </message>
    <message>
        <source>the group number &quot;%1&quot; is not a number from 1 to %2</source>
        <translation>the group number &quot;%1&quot; is not a number from 1 to %2</translation>
    </message>
    <message>
        <source>group %1 already holds elements of another kind</source>
        <translation>group %1 already holds elements of another kind</translation>
    </message>
    <message>
        <source>more than %1 maneuvers</source>
        <translation>more than %1 maneuvers</translation>
    </message>
    <message>
        <source>the maneuver cannot be stored</source>
        <translation>the maneuver cannot be stored</translation>
    </message>
    <message>
        <source>the logic operation &quot;%1&quot; is neither &quot;OR&quot; nor &quot;AND&quot;</source>
        <translation>the logic operation &quot;%1&quot; is neither &quot;OR&quot; nor &quot;AND&quot;</translation>
    </message>
    <message>
        <source>the block from column %1 is labelled &quot;%2&quot;, not &quot;%3&quot; or &quot;%4&quot;</source>
        <translation>the block from column %1 is labelled &quot;%2&quot;, not &quot;%3&quot; or &quot;%4&quot;</translation>
    </message>
    <message>
        <source>a cause&apos;s event &quot;%1&quot; is not one the program knows</source>
        <translation>a cause&apos;s event &quot;%1&quot; is not one the program knows</translation>
    </message>
    <message>
        <source>a cause&apos;s source &quot;%1&quot; cannot be read as an element</source>
        <translation>a cause&apos;s source &quot;%1&quot; cannot be read as an element</translation>
    </message>
    <message>
        <source>a cause&apos;s counter &quot;%1&quot; is not a number from 1 to %2</source>
        <translation>a cause&apos;s counter &quot;%1&quot; is not a number from 1 to %2</translation>
    </message>
    <message>
        <source>a cause cannot be stored</source>
        <translation>a cause cannot be stored</translation>
    </message>
    <message>
        <source>an effect&apos;s action &quot;%1&quot; is not one the program knows</source>
        <translation>an effect&apos;s action &quot;%1&quot; is not one the program knows</translation>
    </message>
    <message>
        <source>an effect&apos;s target &quot;%1&quot; cannot be read as an element</source>
        <translation>an effect&apos;s target &quot;%1&quot; cannot be read as an element</translation>
    </message>
    <message>
        <source>a cause&apos;s source &quot;%1&quot; cannot be named from the maneuver&apos;s panel %2</source>
        <translation>a cause&apos;s source &quot;%1&quot; cannot be named from the maneuver&apos;s panel %2</translation>
    </message>
    <message>
        <source>an effect&apos;s target &quot;%1&quot; is not on the maneuver&apos;s panel %2</source>
        <translation>an effect&apos;s target &quot;%1&quot; is not on the maneuver&apos;s panel %2</translation>
    </message>
    <message>
        <source>an effect&apos;s delay &quot;%1&quot; is not a number from 0 to %2</source>
        <translation>an effect&apos;s delay &quot;%1&quot; is not a number from 0 to %2</translation>
    </message>
    <message>
        <source>an effect cannot be stored</source>
        <translation>an effect cannot be stored</translation>
    </message>
    <message>
        <source>the cause on &quot;%1&quot; was removed: the workbook holds no such element</source>
        <translation>the cause on &quot;%1&quot; was removed: the workbook holds no such element</translation>
    </message>
    <message>
        <source>the effect on &quot;%1&quot; was removed: the workbook holds no such element</source>
        <translation>the effect on &quot;%1&quot; was removed: the workbook holds no such element</translation>
    </message>
    <message>
        <source>The hidden column map row of the sheet %1 is damaged.</source>
        <translation>The hidden column map row of the sheet %1 is damaged.</translation>
    </message>
    <message>
        <source>The sheets %1 and %2 carry the same column map.</source>
        <translation>The sheets %1 and %2 carry the same column map.</translation>
    </message>
    <message>
        <source>The workbook has no sheet %1 with its hidden column map row below the rows: the program cannot tell which column holds what.</source>
        <translation>The workbook has no sheet %1 with its hidden column map row below the rows: the program cannot tell which column holds what.</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; is neither &quot;%3&quot; nor &quot;%4&quot;</source>
        <translation>%1 &quot;%2&quot; is neither &quot;%3&quot; nor &quot;%4&quot;</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; is not one of the entries of its list</source>
        <translation>%1 &quot;%2&quot; is not one of the entries of its list</translation>
    </message>
    <message>
        <source>group %1 is left out: an element is in at most %2 groups</source>
        <translation>group %1 is left out: an element is in at most %2 groups</translation>
    </message>
    <message>
        <source>the maneuver&apos;s cause and effect blocks are left out with it: %1</source>
        <translation>the maneuver&apos;s cause and effect blocks are left out with it: %1</translation>
    </message>
    <message>
        <source>the maneuver is kept with no cause and no effect: none of its blocks was kept</source>
        <translation>the maneuver is kept with no cause and no effect: none of its blocks was kept</translation>
    </message>
    <message>
        <source>a cause&apos;s &quot;NOT&quot; cell &quot;%1&quot; is neither blank nor &quot;NOT&quot;</source>
        <translation>a cause&apos;s &quot;NOT&quot; cell &quot;%1&quot; is neither blank nor &quot;NOT&quot;</translation>
    </message>
    <message>
        <source>the member %1 of group %2 is left out: the workbook holds no such element</source>
        <translation>the member %1 of group %2 is left out: the workbook holds no such element</translation>
    </message>
    <message>
        <source>the device&apos;s Type was changed from &quot;%1&quot; to &quot;%2&quot;: it takes a new %2 device&apos;s composite module, model and Sounder switch; the rules naming it stay</source>
        <translation>the device&apos;s Type was changed from &quot;%1&quot; to &quot;%2&quot;: it takes a new %2 device&apos;s composite module, model and Sounder switch; the rules naming it stay</translation>
    </message>
    <message>
        <source>group %1, which this row names, has no row of its own that could be read: it keeps the description and switches the open installation holds</source>
        <translation>group %1, which this row names, has no row of its own that could be read: it keeps the description and switches the open installation holds</translation>
    </message>
    <message>
        <source>group %1, which this row names, has no row of its own that could be read: it takes no description and a new group&apos;s switches</source>
        <translation>group %1, which this row names, has no row of its own that could be read: it takes no description and a new group&apos;s switches</translation>
    </message>
    <message>
        <source>the member %1 of group %2 is left out: an element is in at most %3 groups</source>
        <translation>the member %1 of group %2 is left out: an element is in at most %3 groups</translation>
    </message>
    <message>
        <source>maneuver %1 has an empty hidden cell %2: its switches other than Disabled take a new maneuver&apos;s values</source>
        <translation>maneuver %1 has an empty hidden cell %2: its switches other than Disabled take a new maneuver&apos;s values</translation>
    </message>
    <message>
        <source>in maneuver %1, the cause on %2 has an empty hidden cell: its switches other than NOT take a new cause&apos;s values, and it is a cause of the maneuver&apos;s own panel</source>
        <translation>in maneuver %1, the cause on %2 has an empty hidden cell: its switches other than NOT take a new cause&apos;s values, and it is a cause of the maneuver&apos;s own panel</translation>
    </message>
    <message>
        <source>in maneuver %1, the cause on %2 has an empty hidden cell: its switches other than NOT take a new cause&apos;s values, and it is a cause from the panel it names</source>
        <translation>in maneuver %1, the cause on %2 has an empty hidden cell: its switches other than NOT take a new cause&apos;s values, and it is a cause from the panel it names</translation>
    </message>
    <message>
        <source>in maneuver %1, the cause on %2 has an empty hidden cell: its switches other than NOT take a new cause&apos;s values</source>
        <translation>in maneuver %1, the cause on %2 has an empty hidden cell: its switches other than NOT take a new cause&apos;s values</translation>
    </message>
    <message>
        <source>in maneuver %1, the effect on %2 holds &quot;%3&quot; in its fifth cell, which an effect does not use: the text was ignored</source>
        <translation>in maneuver %1, the effect on %2 holds &quot;%3&quot; in its fifth cell, which an effect does not use: the text was ignored</translation>
    </message>
    <message>
        <source>in maneuver %1, the effect on %2 has an empty hidden cell: its subtype and its sounder&apos;s tone, volume and flash take a new effect&apos;s values</source>
        <translation>in maneuver %1, the effect on %2 has an empty hidden cell: its subtype and its sounder&apos;s tone, volume and flash take a new effect&apos;s values</translation>
    </message>
    <message>
        <source>a new device, which the open installation does not hold: it takes a new device&apos;s composite module, model and switches</source>
        <translation>a new device, which the open installation does not hold: it takes a new device&apos;s composite module, model and switches</translation>
    </message>
    <message>
        <source>a new group, which the open installation does not hold: it takes a new group&apos;s switches and, unless its hidden Type cell or its members give one, no kind</source>
        <translation>a new group, which the open installation does not hold: it takes a new group&apos;s switches and, unless its hidden Type cell or its members give one, no kind</translation>
    </message>
    <message>
        <source>a new element, which the open installation does not hold: it takes a new element&apos;s switches</source>
        <translation>a new element, which the open installation does not hold: it takes a new element&apos;s switches</translation>
    </message>
    <message>
        <source>zone %1 of panel %2, which this row names, has no row of its own that could be read: it keeps the description, area and switches the open installation holds</source>
        <translation>zone %1 of panel %2, which this row names, has no row of its own that could be read: it keeps the description, area and switches the open installation holds</translation>
    </message>
    <message>
        <source>area %1, which this row names, has no row of its own that could be read: it keeps the description and switches the open installation holds</source>
        <translation>area %1, which this row names, has no row of its own that could be read: it keeps the description and switches the open installation holds</translation>
    </message>
    <message>
        <source>zone %1 of panel %2, which this row names, has no row of its own that could be read: it takes no description, area %3 and a new zone&apos;s switches</source>
        <translation>zone %1 of panel %2, which this row names, has no row of its own that could be read: it takes no description, area %3 and a new zone&apos;s switches</translation>
    </message>
    <message>
        <source>area %1, which this row names, has no row of its own that could be read: it takes no description and a new area&apos;s switches</source>
        <translation>area %1, which this row names, has no row of its own that could be read: it takes no description and a new area&apos;s switches</translation>
    </message>
    <message>
        <source>group %1 is left out: its Type %2 is no kind an element can be a member of</source>
        <translation>group %1 is left out: its Type %2 is no kind an element can be a member of</translation>
    </message>
    <message>
        <source>the member %1 of group %2 is left out: the group holds elements of another kind</source>
        <translation>the member %1 of group %2 is left out: the group holds elements of another kind</translation>
    </message>
    <message>
        <source>a rule&apos;s element &quot;%1&quot; is not one a cause or an effect can name</source>
        <translation>a rule&apos;s element &quot;%1&quot; is not one a cause or an effect can name</translation>
    </message>
</context>
<context>
    <name>XlsxMgr</name>
    <message>
        <source>0-%1</source>
        <translation>0-%1</translation>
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
        <source>Flags</source>
        <translation>Flags</translation>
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
        <source>yes</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>Cause</source>
        <translation>Cause</translation>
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
    <message>
        <source>Sheet &quot;%1&quot;, row %2: the description has %3 characters, more than the %4 an installation keeps.</source>
        <translation>Sheet &quot;%1&quot;, row %2: the description has %3 characters, more than the %4 an installation keeps.</translation>
    </message>
</context>
<context>
    <name>ProjectFile</name>
    <message>
        <source>The installation is larger than any project file can hold (%1 at most).</source>
        <translation>The installation is larger than any project file can hold (%1 at most).</translation>
    </message>
    <message>
        <source>The file holds no &quot;%1&quot; section of an installation.</source>
        <translation>The file holds no &quot;%1&quot; section of an installation.</translation>
    </message>
    <message>
        <source>The file holds no rule list.</source>
        <translation>The file holds no rule list.</translation>
    </message>
</context>
<context>
    <name>XlsxRead</name>
    <message>
        <source>A cell holds a text longer than any workbook of an installation.</source>
        <translation>A cell holds a text longer than any workbook of an installation.</translation>
    </message>
    <message>
        <source>A cell names a text the workbook does not hold: %1.</source>
        <translation>A cell names a text the workbook does not hold: %1.</translation>
    </message>
    <message>
        <source>A sheet has a bad cell reference: %1.</source>
        <translation>A sheet has a bad cell reference: %1.</translation>
    </message>
    <message>
        <source>A sheet has a bad row number: %1.</source>
        <translation>A sheet has a bad row number: %1.</translation>
    </message>
    <message>
        <source>A sheet has a cell beyond the last column.</source>
        <translation>A sheet has a cell beyond the last column.</translation>
    </message>
    <message>
        <source>It has more cells than any workbook of an installation.</source>
        <translation>It has more cells than any workbook of an installation.</translation>
    </message>
    <message>
        <source>It has more parts than any workbook of an installation, or its list of parts is broken.</source>
        <translation>It has more parts than any workbook of an installation, or its list of parts is broken.</translation>
    </message>
    <message>
        <source>It has more texts than any workbook of an installation.</source>
        <translation>It has more texts than any workbook of an installation.</translation>
    </message>
    <message>
        <source>It holds two parts named %1: other programs may read the other one.</source>
        <translation>It holds two parts named %1: other programs may read the other one.</translation>
    </message>
    <message>
        <source>It is larger than any workbook of an installation (%1 at most).</source>
        <translation>It is larger than any workbook of an installation (%1 at most).</translation>
    </message>
    <message>
        <source>It is not a workbook the program can read.</source>
        <translation>It is not a workbook the program can read.</translation>
    </message>
    <message>
        <source>It is not a workbook: it is no zip archive.</source>
        <translation>It is not a workbook: it is no zip archive.</translation>
    </message>
    <message>
        <source>It lacks its part %1.</source>
        <translation>It lacks its part %1.</translation>
    </message>
    <message>
        <source>Its list of parts is broken.</source>
        <translation>Its list of parts is broken.</translation>
    </message>
    <message>
        <source>Its part %1 cannot be opened.</source>
        <translation>Its part %1 cannot be opened.</translation>
    </message>
    <message>
        <source>Its part %1 fails its checksum.</source>
        <translation>Its part %1 fails its checksum.</translation>
    </message>
    <message>
        <source>Its part %1 holds a text longer than any workbook of an installation.</source>
        <translation>Its part %1 holds a text longer than any workbook of an installation.</translation>
    </message>
    <message>
        <source>Its part %1 is damaged.</source>
        <translation>Its part %1 is damaged.</translation>
    </message>
    <message>
        <source>Its part %1 is not well-formed: %2 (line %3).</source>
        <translation>Its part %1 is not well-formed: %2 (line %3).</translation>
    </message>
    <message>
        <source>Its part %1 unpacks to more than any workbook of an installation holds.</source>
        <translation>Its part %1 unpacks to more than any workbook of an installation holds.</translation>
    </message>
    <message>
        <source>Its sheet %1 has no part.</source>
        <translation>Its sheet %1 has no part.</translation>
    </message>
</context>
<context>
    <name>Entity</name>
    <message>
        <source>%1: its name has %2 characters, more than the %3 an installation keeps.</source>
        <translation>%1: its name has %2 characters, more than the %3 an installation keeps.</translation>
    </message>
    <message>
        <source>%1: its description has %2 characters, more than the %3 an installation keeps.</source>
        <translation>%1: its description has %2 characters, more than the %3 an installation keeps.</translation>
    </message>
    <message>
        <source>Device %1 of loop %2 of panel %3</source>
        <translation>Device %1 of loop %2 of panel %3</translation>
    </message>
    <message>
        <source>Zone %1 of panel %2</source>
        <translation>Zone %1 of panel %2</translation>
    </message>
</context>
<context>
    <name>JsonNode</name>
    <message>
        <source>%1 is not an object.</source>
        <translation>%1 is not an object.</translation>
    </message>
</context>
<context>
    <name>ReadAnswers</name>
    <message>
        <source>An answer to the reading of the %1 cannot be kept: its record is no object.</source>
        <translation>An answer to the reading of the %1 cannot be kept: its record is no object.</translation>
    </message>
    <message>
        <source>devices</source>
        <translation>devices</translation>
    </message>
    <message>
        <source>zones</source>
        <translation>zones</translation>
    </message>
    <message>
        <source>areas</source>
        <translation>areas</translation>
    </message>
    <message>
        <source>groups</source>
        <translation>groups</translation>
    </message>
    <message>
        <source>virtual modules</source>
        <translation>virtual modules</translation>
    </message>
    <message>
        <source>maneuvers</source>
        <translation>maneuvers</translation>
    </message>
    <message>
        <source>causes</source>
        <translation>causes</translation>
    </message>
    <message>
        <source>effects</source>
        <translation>effects</translation>
    </message>
    <message>
        <source>The last answer to the reading of the %1 cannot be kept: it closes the reading and carries more than the count of answers.</source>
        <translation>The last answer to the reading of the %1 cannot be kept: it closes the reading and carries more than the count of answers.</translation>
    </message>
    <message>
        <source>An answer to the reading of the %1 cannot be kept: it holds %2 records at once (%3).</source>
        <translation>An answer to the reading of the %1 cannot be kept: it holds %2 records at once (%3).</translation>
    </message>
    <message>
        <source>An answer to the reading of the %1 cannot be kept: it holds no record.</source>
        <translation>An answer to the reading of the %1 cannot be kept: it holds no record.</translation>
    </message>
    <message>
        <source>An answer to the reading of the %1 cannot be kept: it gives one of the %2.</source>
        <translation>An answer to the reading of the %1 cannot be kept: it gives one of the %2.</translation>
    </message>
    <message>
        <source>An answer to the reading of the %1 cannot be kept: it holds no record of them (%2).</source>
        <translation>An answer to the reading of the %1 cannot be kept: it holds no record of them (%2).</translation>
    </message>
    <message>
        <source>The last answer to the reading of the %1 cannot be kept: it gives no count of the %2 answers sent.</source>
        <translation>The last answer to the reading of the %1 cannot be kept: it gives no count of the %2 answers sent.</translation>
    </message>
    <message>
        <source>The last answer to the reading of the %1 cannot be kept: its count of answers is no whole number.</source>
        <translation>The last answer to the reading of the %1 cannot be kept: its count of answers is no whole number.</translation>
    </message>
    <message>
        <source>The last answer to the reading of the %1 cannot be kept: it counts %2 answers, and %3 were sent.</source>
        <translation>The last answer to the reading of the %1 cannot be kept: it counts %2 answers, and %3 were sent.</translation>
    </message>
    <message>
        <source>An answer to the reading of the %1 cannot be kept: it comes after the answer that closes the reading.</source>
        <translation>An answer to the reading of the %1 cannot be kept: it comes after the answer that closes the reading.</translation>
    </message>
</context>
<context>
    <name>RuleRecords</name>
    <message>
        <source>it names two elements, a %1 and a %2</source>
        <translation>it names two elements, a %1 and a %2</translation>
    </message>
    <message>
        <source>its device is no loop and address of whole numbers</source>
        <translation>its device is no loop and address of whole numbers</translation>
    </message>
    <message>
        <source>it names no element</source>
        <translation>it names no element</translation>
    </message>
    <message>
        <source>it names no event</source>
        <translation>it names no event</translation>
    </message>
</context>
<context>
    <name>ShownFields</name>
    <message>
        <source>its %1 is given twice</source>
        <translation>its %1 is given twice</translation>
    </message>
    <message>
        <source>maneuver</source>
        <translation>maneuver</translation>
    </message>
    <message>
        <source>number of events</source>
        <translation>number of events</translation>
    </message>
    <message>
        <source>event</source>
        <translation>event</translation>
    </message>
    <message>
        <source>remote panel</source>
        <translation>remote panel</translation>
    </message>
    <message>
        <source>flags word</source>
        <translation>flags word</translation>
    </message>
    <message>
        <source>delay</source>
        <translation>delay</translation>
    </message>
    <message>
        <source>command</source>
        <translation>command</translation>
    </message>
    <message>
        <source>description</source>
        <translation>description</translation>
    </message>
    <message>
        <source>type</source>
        <translation>type</translation>
    </message>
    <message>
        <source>device</source>
        <translation>device</translation>
    </message>
    <message>
        <source>zone</source>
        <translation>zone</translation>
    </message>
    <message>
        <source>area</source>
        <translation>area</translation>
    </message>
    <message>
        <source>group</source>
        <translation>group</translation>
    </message>
    <message>
        <source>virtual module</source>
        <translation>virtual module</translation>
    </message>
    <message>
        <source>loop</source>
        <translation>loop</translation>
    </message>
    <message>
        <source>panel</source>
        <translation>panel</translation>
    </message>
    <message>
        <source>its %1 %2 is not one of those an installation knows</source>
        <translation>its %1 %2 is not one of those an installation knows</translation>
    </message>
    <message>
        <source>its %1 is no text</source>
        <translation>its %1 is no text</translation>
    </message>
    <message>
        <source>its %1 is no list of whole numbers</source>
        <translation>its %1 is no list of whole numbers</translation>
    </message>
    <message>
        <source>its %1 is no whole number</source>
        <translation>its %1 is no whole number</translation>
    </message>
    <message>
        <source>%1 %2 is outside %3 to %4</source>
        <translation>%1 %2 is outside %3 to %4</translation>
    </message>
    <message>
        <source>its %1 is missing</source>
        <translation>its %1 is missing</translation>
    </message>
    <message>
        <source>its %1 is no whole number from %2 to %3</source>
        <translation>its %1 is no whole number from %2 to %3</translation>
    </message>
    <message>
        <source>device address</source>
        <translation>device address</translation>
    </message>
    <message>
        <source>member</source>
        <translation>member</translation>
    </message>
    <message>
        <source>class</source>
        <translation>class</translation>
    </message>
    <message>
        <source>composite type</source>
        <translation>composite type</translation>
    </message>
    <message>
        <source>device model</source>
        <translation>device model</translation>
    </message>
    <message>
        <source>auto-save setting</source>
        <translation>auto-save setting</translation>
    </message>
</context>
<context>
    <name>EntityBuilder</name>
    <message>
        <source>The file holds no rule list.</source>
        <translation>The file holds no rule list.</translation>
    </message>
    <message>
        <source>The file holds no element list.</source>
        <translation>The file holds no element list.</translation>
    </message>
</context>
<context>
    <name>Panel</name>
    <message>
        <source>its settings blocks are not readable</source>
        <translation>its settings blocks are not readable</translation>
    </message>
    <message>
        <source>its settings blocks are not an object</source>
        <translation>its settings blocks are not an object</translation>
    </message>
    <message>
        <source>its settings block &quot;%1&quot; is not an object</source>
        <translation>its settings block &quot;%1&quot; is not an object</translation>
    </message>
</context>
<context>
    <name>DocumentWay</name>
    <message>
        <source>The entry &quot;%1&quot; under &quot;%2&quot; of Panel %3</source>
        <translation>The entry &quot;%1&quot; under &quot;%2&quot; of Panel %3</translation>
    </message>
    <message>
        <source>The entry &quot;%1&quot; of Panel %2</source>
        <translation>The entry &quot;%1&quot; of Panel %2</translation>
    </message>
    <message>
        <source>The entry of Panel %1</source>
        <translation>The entry of Panel %1</translation>
    </message>
    <message>
        <source>The entry &quot;%1&quot; under &quot;%2&quot;</source>
        <translation>The entry &quot;%1&quot; under &quot;%2&quot;</translation>
    </message>
    <message>
        <source>The entry &quot;%1&quot;</source>
        <translation>The entry &quot;%1&quot;</translation>
    </message>
</context>
</TS>
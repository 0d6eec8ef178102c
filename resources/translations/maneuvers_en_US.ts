<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="en_US">
<context>
    <name>CauseEditor</name>
    <message>
        <source>Enter a number of events from 1 to %1.</source>
        <translation>Enter a number of events from 1 to %1.</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Event</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Logic</source>
        <translation>Logic</translation>
    </message>
    <message>
        <source>Not</source>
        <translation>Not</translation>
    </message>
    <message>
        <source>Number events</source>
        <translation>Number events</translation>
    </message>
    <message>
        <source>Raw</source>
        <translation>Raw</translation>
    </message>
</context>
<context>
    <name>EffectEditor</name>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Delay (s)</source>
        <translation>Delay (s)</translation>
    </message>
    <message>
        <source>Advanced activation</source>
        <translation>Advanced activation</translation>
    </message>
    <message>
        <source>Generic</source>
        <translation>Generic</translation>
    </message>
    <message>
        <source>Sounders</source>
        <translation>Sounders</translation>
    </message>
    <message>
        <source>Sounder settings</source>
        <translation>Sounder settings</translation>
    </message>
    <message>
        <source>Tone</source>
        <translation>Tone</translation>
    </message>
    <message>
        <source>Tone %1</source>
        <translation>Tone %1</translation>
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
        <source>Raw</source>
        <translation>Raw</translation>
    </message>
    <message>
        <source>Enter a delay from 0 to %1 seconds.</source>
        <translation>Enter a delay from 0 to %1 seconds.</translation>
    </message>
    <message>
        <source>Activation %1</source>
        <translation>Activation %1</translation>
    </message>
</context>
<context>
    <name>IncidentViewer</name>
    <message>
        <source>&lt;font color='orange'&gt;Attention!&lt;/font&gt;</source>
        <translation>&lt;font color='orange'&gt;Attention!&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Are you sure you want to remove selected incident(s)?</source>
        <translation>Are you sure you want to remove selected incident(s)?</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Not</source>
        <translation>Not</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Sub-type</source>
        <translation>Sub-type</translation>
    </message>
    <message>
        <source>Delay (s)</source>
        <translation>Delay (s)</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Enabled</translation>
    </message>
    <message>
        <source>Delay timer</source>
        <translation>Delay timer</translation>
    </message>
    <message>
        <source>Select or drag &amp; drop items from the left window</source>
        <translation>Select or drag &amp; drop items from the left window</translation>
    </message>
</context>
<context>
    <name>ManEditor</name>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Enter maneuver description</source>
        <translation>Enter maneuver description</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>disabled</source>
        <translation>disabled</translation>
    </message>
    <message>
        <source>enabled</source>
        <translation>enabled</translation>
    </message>
    <message>
        <source>Logic</source>
        <translation>Logic</translation>
    </message>
    <message>
        <source>or</source>
        <translation>or</translation>
    </message>
    <message>
        <source>and</source>
        <translation>and</translation>
    </message>
    <message>
        <source>Raw</source>
        <translation>Raw</translation>
    </message>
</context>
<context>
    <name>ManeuverEditor</name>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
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
        <source> (%1)</source>
        <translation> (%1)</translation>
    </message>
</context>
<context>
    <name>ManeuverRow</name>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Panel: %1</source>
        <translation>Panel: %1</translation>
    </message>
    <message>
        <source>ID: %1</source>
        <translation>ID: %1</translation>
    </message>
    <message>
        <source> (%1)</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>or</source>
        <translation>or</translation>
    </message>
    <message>
        <source>and</source>
        <translation>and</translation>
    </message>
    <message>
        <source>enabled</source>
        <translation>enabled</translation>
    </message>
    <message>
        <source>disabled</source>
        <translation>disabled</translation>
    </message>
</context>
<context>
    <name>ManeuverRuleList</name>
    <message>
        <source>ID: %1</source>
        <translation>ID: %1</translation>
    </message>
    <message>
        <source>(%1)</source>
        <translation>(%1)</translation>
    </message>
    <message>
        <source>:%1 %2 %3 %4</source>
        <translation>:%1 %2 %3 %4</translation>
    </message>
    <message>
        <source>; number events: %1</source>
        <translation>; number events: %1</translation>
    </message>
    <message>
        <source>:%1 %2</source>
        <translation>:%1 %2</translation>
    </message>
    <message>
        <source>with %1 seconds delay</source>
        <translation>with %1 seconds delay</translation>
    </message>
</context>
<context>
    <name>ManeuverSimulator</name>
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
        <source> (%1)</source>
        <translation> (%1)</translation>
    </message>
</context>
<context>
    <name>ManeuverViewer</name>
    <message>
        <source>&lt;font color='red'&gt;Error!&lt;/font&gt;</source>
        <translation>&lt;font color='red'&gt;Error!&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Could not create maneuver or append cause(s)/effect(s)</source>
        <translation>Could not create maneuver or append cause(s)/effect(s)</translation>
    </message>
    <message>
        <source>Error (%1): %2</source>
        <translation>Error (%1): %2</translation>
    </message>
    <message>
        <source>&lt;font color='orange'&gt;Attention!&lt;/font&gt;</source>
        <translation>&lt;font color='orange'&gt;Attention!&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Are you sure you want to remove ALL these items:
  - Maneuvers: %1 (with their causes/effects)
  - Causes:%2
  - Effects:%3</source>
        <translation>Are you sure you want to remove ALL these items:
  - Maneuvers: %1 (with their causes/effects)
  - Causes:%2
  - Effects:%3</translation>
    </message>
    <message>
        <source>Edit maneuver</source>
        <translation>Edit maneuver</translation>
    </message>
    <message>
        <source>Edit cause</source>
        <translation>Edit cause</translation>
    </message>
    <message>
        <source>Edit effect</source>
        <translation>Edit effect</translation>
    </message>
    <message>
        <source>Clear filters</source>
        <translation>Clear filters</translation>
    </message>
    <message>
        <source>Cause/effect filter type:</source>
        <translation>Cause/effect filter type:</translation>
    </message>
    <message>
        <source>or</source>
        <translation>or</translation>
    </message>
    <message>
        <source>and</source>
        <translation>and</translation>
    </message>
    <message>
        <source>DROP ITEMS FROM THE SELECTION VIEWS ABOVE</source>
        <translation>DROP ITEMS FROM THE SELECTION VIEWS ABOVE</translation>
    </message>
    <message>
        <source>NO MANEUVERS TO DISPLAY</source>
        <translation>NO MANEUVERS TO DISPLAY</translation>
    </message>
    <message>
        <source>The changes were not saved</source>
        <translation>The changes were not saved</translation>
    </message>
</context>
<context>
    <name>ManeuverViewerHeader</name>
    <message>
        <source>Maneuvers: %1</source>
        <translation>Maneuvers: %1</translation>
    </message>
    <message>
        <source>Maneuvers: %2 of %1</source>
        <translation>Maneuvers: %2 of %1</translation>
    </message>
    <message>
        <source>Causes: %1</source>
        <translation>Causes: %1</translation>
    </message>
    <message>
        <source>Effects: %1</source>
        <translation>Effects: %1</translation>
    </message>
    <message>
        <source>Remove empty maneuvers</source>
        <translation>Remove empty maneuvers</translation>
    </message>
</context>
<context>
    <name>SimulationLogs</name>
    <message>
        <source>%1 %4 activated from %3 in Maneuver %2; delayed: %5</source>
        <translation>%1 %4 activated from %3 in Maneuver %2; delayed: %5</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Copy to clipboard</translation>
    </message>
    <message>
        <source>Real time</source>
        <translation>Real time</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Timestamp</source>
        <translation>Timestamp</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
</context>
</TS>
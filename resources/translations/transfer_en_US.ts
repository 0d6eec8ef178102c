<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="en_US">
<context>
    <name>MemoryViewer</name>
    <message>
        <source>- Entities: (&lt;font color="%16"&gt;%1&lt;/font&gt;)&lt;br&gt;&amp;nbsp;&amp;nbsp;- Installation: %15&lt;br&gt;&amp;nbsp;&amp;nbsp;- Panels: %2&lt;br&gt;&amp;nbsp;&amp;nbsp;- Loops: %3&lt;br&gt;&amp;nbsp;&amp;nbsp;- Devices: %4&lt;br&gt;&amp;nbsp;&amp;nbsp;- Areas: %5&lt;br&gt;&amp;nbsp;&amp;nbsp;- Zones: %6&lt;br&gt;&amp;nbsp;&amp;nbsp;- Groups: %7&lt;br&gt;&amp;nbsp;&amp;nbsp;- VMs: %8&lt;br&gt;                              - Event/action:&lt;br&gt;&amp;nbsp;&amp;nbsp;- Maneuvers: %9(&lt;font color="%17"&gt;%10&lt;/font&gt;)&lt;br&gt;&amp;nbsp;&amp;nbsp;- Causes: %11(&lt;font color="%18"&gt;%12&lt;/font&gt;)&lt;br&gt;&amp;nbsp;&amp;nbsp;- Effects: %13(&lt;font color="%19"&gt;%14&lt;/font&gt;)&lt;br&gt;                              - Commands: %20</source>
        <translation>- Entities: (&lt;font color="%16"&gt;%1&lt;/font&gt;)&lt;br&gt;&amp;nbsp;&amp;nbsp;- Installation: %15&lt;br&gt;&amp;nbsp;&amp;nbsp;- Panels: %2&lt;br&gt;&amp;nbsp;&amp;nbsp;- Loops: %3&lt;br&gt;&amp;nbsp;&amp;nbsp;- Devices: %4&lt;br&gt;&amp;nbsp;&amp;nbsp;- Areas: %5&lt;br&gt;&amp;nbsp;&amp;nbsp;- Zones: %6&lt;br&gt;&amp;nbsp;&amp;nbsp;- Groups: %7&lt;br&gt;&amp;nbsp;&amp;nbsp;- VMs: %8&lt;br&gt;                              - Event/action:&lt;br&gt;&amp;nbsp;&amp;nbsp;- Maneuvers: %9(&lt;font color="%17"&gt;%10&lt;/font&gt;)&lt;br&gt;&amp;nbsp;&amp;nbsp;- Causes: %11(&lt;font color="%18"&gt;%12&lt;/font&gt;)&lt;br&gt;&amp;nbsp;&amp;nbsp;- Effects: %13(&lt;font color="%19"&gt;%14&lt;/font&gt;)&lt;br&gt;                              - Commands: %20</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Memory</translation>
    </message>
</context>
<context>
    <name>PanelConnectionBridge</name>
    <message>
        <source>Edit panel connection</source>
        <translation>Edit panel connection</translation>
    </message>
    <message>
        <source>Panel transfer (%1)</source>
        <translation>Panel transfer (%1)</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Connecting...</translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation>Downloading...</translation>
    </message>
    <message>
        <source>Uploading...</source>
        <translation>Uploading...</translation>
    </message>
    <message>
        <source>Error downloading: %1</source>
        <translation>Error downloading: %1</translation>
    </message>
    <message>
        <source>Error uploading: %1</source>
        <translation>Error uploading: %1</translation>
    </message>
    <message>
        <source>Error: disconnected</source>
        <translation>Error: disconnected</translation>
    </message>
    <message>
        <source>Download completed</source>
        <translation>Download completed</translation>
    </message>
    <message>
        <source>Upload completed</source>
        <translation>Upload completed</translation>
    </message>
    <message>
        <source>Access not granted. Enter the correct password</source>
        <translation>Access not granted. Enter the correct password</translation>
    </message>
</context>
<context>
    <name>PanelConnectionStatus</name>
    <message>
        <source>Close (%1)</source>
        <translation>Close (%1)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
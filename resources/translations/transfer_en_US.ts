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
    <name>PanelConnection</name>
    <message>
        <source>Error loading file (%1)</source>
        <translation>Error loading file (%1)</translation>
    </message>
    <message>
        <source>Error saving file</source>
        <translation>Error saving file</translation>
    </message>
    <message>
        <source>Error generating template</source>
        <translation>Error generating template</translation>
    </message>
    <message>
        <source>Invalid flash address</source>
        <translation>Invalid flash address</translation>
    </message>
    <message>
        <source>Write %1 to the panel's flash memory from address 0x%2?</source>
        <translation>Write %1 to the panel's flash memory from address 0x%2?</translation>
    </message>
    <message>
        <source>
The panel is reset afterwards.</source>
        <translation>
The panel is reset afterwards.</translation>
    </message>
    <message>
        <source>Flash upload</source>
        <translation>Flash upload</translation>
    </message>
    <message>
        <source>Flash error: %1</source>
        <translation>Flash error: %1</translation>
    </message>
    <message>
        <source>Error (%1): %2</source>
        <translation>Error (%1): %2</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Connection</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>Panel configuration</source>
        <translation>Panel configuration</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Generate</source>
        <translation>Generate</translation>
    </message>
    <message>
        <source>loops</source>
        <translation>loops</translation>
    </message>
    <message>
        <source>Panel
configuration</source>
        <translation>Panel
configuration</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Upload</translation>
    </message>
    <message>
        <source>addr(hex)</source>
        <translation>addr(hex)</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Bin file (*.*)</source>
        <translation>Bin file (*.*)</translation>
    </message>
    <message>
        <source>Select binary file</source>
        <translation>Select binary file</translation>
    </message>
    <message>
        <source>Frame to send</source>
        <translation>Frame to send</translation>
    </message>
    <message>
        <source>auto</source>
        <translation>auto</translation>
    </message>
    <message>
        <source>silent</source>
        <translation>silent</translation>
    </message>
    <message>
        <source>flush</source>
        <translation>flush</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Frame received</source>
        <translation>Frame received</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>Logs</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Looking for ports...</source>
        <translation>Looking for ports...</translation>
    </message>
    <message>
        <source>Invalid address</source>
        <translation>Invalid address</translation>
    </message>
</context>
<context>
    <name>PanelConnectionBridge</name>
    <message>
        <source>Panel transfer</source>
        <translation>Panel transfer</translation>
    </message>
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
    <message>
        <source>Error: the panel at %1 could not be reached</source>
        <translation>Error: the panel at %1 could not be reached</translation>
    </message>
    <message>
        <source>Error: the panel at %1, port %2, could not be reached</source>
        <translation>Error: the panel at %1, port %2, could not be reached</translation>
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
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>PanelTest</name>
    <message>
        <source>Select test script</source>
        <translation>Select test script</translation>
    </message>
    <message>
        <source>Test file (*.ktt)</source>
        <translation>Test file (*.ktt)</translation>
    </message>
    <message>
        <source>Select log file</source>
        <translation>Select log file</translation>
    </message>
    <message>
        <source>Test log file (*.ktl)</source>
        <translation>Test log file (*.ktl)</translation>
    </message>
    <message>
        <source>port</source>
        <translation>port</translation>
    </message>
    <message>
        <source>timeout</source>
        <translation>timeout</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Append</source>
        <translation>Append</translation>
    </message>
    <message>
        <source>Save result</source>
        <translation>Save result</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Connection</translation>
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
        <source>Cloud</source>
        <translation>Cloud</translation>
    </message>
    <message>
        <source>Web Socket</source>
        <translation>Web Socket</translation>
    </message>
    <message>
        <source>Virtual</source>
        <translation>Virtual</translation>
    </message>
    <message>
        <source>url</source>
        <translation>url</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>Frame to test</source>
        <translation>Frame to test</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Clear send</source>
        <translation>Clear send</translation>
    </message>
    <message>
        <source>Run test</source>
        <translation>Run test</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Stop on error</source>
        <translation>Stop on error</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Processing result</source>
        <translation>Processing result</translation>
    </message>
    <message>
        <source>timestamp</source>
        <translation>timestamp</translation>
    </message>
    <message>
        <source>verbose</source>
        <translation>verbose</translation>
    </message>
    <message>
        <source>colorize</source>
        <translation>colorize</translation>
    </message>
    <message>
        <source>show silent</source>
        <translation>show silent</translation>
    </message>
    <message>
        <source>Copy to
clipboard</source>
        <translation>Copy to
clipboard</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Cannot open %1</source>
        <translation>Cannot open %1</translation>
    </message>
    <message>
        <source>Cannot write %1</source>
        <translation>Cannot write %1</translation>
    </message>
</context>
<context>
    <name>TestView</name>
    <message>
        <source>first item</source>
        <translation>first item</translation>
    </message>
    <message>
        <source>second item</source>
        <translation>second item</translation>
    </message>
    <message>
        <source>thirth item</source>
        <translation>thirth item</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>On</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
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
        <source>Device</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>Hidden</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Area</translation>
    </message>
    <message>
        <source>Device blablabla</source>
        <translation>Device blablabla</translation>
    </message>
</context>
</TS>
<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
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
</context>
</TS>

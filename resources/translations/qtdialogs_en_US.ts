<?xml version='1.0' encoding='utf-8'?>
<!-- Texts of Qt's own file dialog that Qt's translations lack. -->
<TS version="2.1" language="en_US">
<context>
    <name>FileDialog</name>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>File name</translation>
    </message>
</context>
</TS>

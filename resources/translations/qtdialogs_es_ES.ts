<?xml version='1.0' encoding='utf-8'?>
<!-- Texts of Qt's own file dialog that Qt's translations lack. -->
<TS version="2.1" language="es_ES">
<context>
    <name>FileDialog</name>
    <message>
        <source>Filter</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Nombre de archivo</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>EntityTreeModel</name>
    <message>
        <source>Installation %1</source>
        <translation>Instalación %1</translation>
    </message>
    <message>
        <source>Panel %1</source>
        <translation>Central %1</translation>
    </message>
</context>
<context>
    <name>LoopTreeModel</name>
    <message>
        <source>Panel %1</source>
        <translation>Central %1</translation>
    </message>
    <message>
        <source>Loop %1 description</source>
        <translation>Descripción del lazo %1</translation>
    </message>
</context>
</TS>

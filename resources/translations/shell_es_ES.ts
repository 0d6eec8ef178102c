<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="es_ES">
<context>
    <name>Startup</name>
    <message>
        <source>Warning!</source>
        <translation>¡Atención!</translation>
    </message>
    <message>
        <source>Another instance is already running!</source>
        <translation>¡Ya hay otra instancia en ejecución!</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Kavo-Tekna configuration software</source>
        <translation>Software de configuración Kavo-Tekna</translation>
    </message>
</context>
</TS>
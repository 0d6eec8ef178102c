<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context><name>XlsxMgr</name>
<message><source>yes</source><translation>sí</translation></message>
<message><source>no</source><translation>no</translation></message>
<message><source>Cause</source><translation>Causa</translation></message>
<message><source>Effect</source><translation>Efecto</translation></message>
</context>
<context><name>Device</name>
<message><source>Smoke</source><translation>Humo</translation></message>
</context>
<context><name>ManeuverManager</name>
<message><source>alarm</source><translation>alarma</translation></message>
<message><source>MCP</source><translation>PM</translation></message>
<message><source>activate all</source><translation>activar todo</translation></message>
</context>
<context><name>Defines</name>
<message><source>Device</source><translation>Dispositivo</translation></message>
<message><source>Zone</source><translation>Zona</translation></message>
<message><source>Loop</source><translation>Lazo</translation></message>
</context>
<context><name>QObject</name>
<message><source>Loop</source><translation>Lazo</translation></message>
</context>
</TS>

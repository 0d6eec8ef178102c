<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context><name>XlsxMgr</name>
<message><source>yes</source><translation>sí</translation></message>
<message><source>no</source><translation>no</translation></message>
<message><source>Cause</source><translation>Causa</translation></message>
<message><source>Effect</source><translation>Efecto</translation></message>
<message><source>Devices</source><translation>Dispositivos</translation></message>
<message><source>Maneuvers</source><translation>Maniobras</translation></message>
<message><source>Sheet &quot;%1&quot;, row %2: the description has %3 characters, more than the %4 an installation keeps.</source><translation>Hoja &quot;%1&quot;, fila %2: la descripción tiene %3 caracteres, más de los %4 que guarda una instalación.</translation></message>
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

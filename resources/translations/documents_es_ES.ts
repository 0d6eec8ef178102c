<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>XlsxMgr</name>
    <message>
        <source>yes</source>
        <translation>sí</translation>
    </message>
    <message>
        <source>Cause</source>
        <translation>Causa</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Dispositivos</translation>
    </message>
    <message>
        <source>Panel</source>
        <translation>Central</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Lazo</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>Id</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Deshabilitado</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Zone</source>
        <translation>Zona</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Grupos</translation>
    </message>
    <message>
        <source>Composite</source>
        <translation>Compuesto</translation>
    </message>
    <message>
        <source>Zones</source>
        <translation>Zonas</translation>
    </message>
    <message>
        <source>In test</source>
        <translation>En prueba</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Área</translation>
    </message>
    <message>
        <source>Areas</source>
        <translation>Áreas</translation>
    </message>
    <message>
        <source>Virtual modules</source>
        <translation>Módulos virtuales</translation>
    </message>
    <message>
        <source>Reset on rearm</source>
        <translation>Rearmar al reponer</translation>
    </message>
    <message>
        <source>Create logs</source>
        <translation>Crear registros</translation>
    </message>
    <message>
        <source>Display on main screen</source>
        <translation>Mostrar en pantalla principal</translation>
    </message>
    <message>
        <source>Activate on initialization</source>
        <translation>Activar al iniciar</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>Elementos</translation>
    </message>
    <message>
        <source>Maneuvers</source>
        <translation>Maniobras</translation>
    </message>
    <message>
        <source>Logic operation</source>
        <translation>Operación lógica</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Rango</translation>
    </message>
    <message>
        <source>1-%1</source>
        <translation>1-%1</translation>
    </message>
    <message>
        <source>Value is not in range</source>
        <translation>El valor está fuera de rango</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Length exceeded</source>
        <translation>Longitud excedida</translation>
    </message>
    <message>
        <source>Up to %1 characters</source>
        <translation>Hasta %1 caracteres</translation>
    </message>
    <message>
        <source>Wrong value selected</source>
        <translation>Valor seleccionado incorrecto</translation>
    </message>
    <message>
        <source>Up to %1 comma separated values</source>
        <translation>Hasta %1 valores separados por comas</translation>
    </message>
    <message>
        <source>no</source>
        <translation>no</translation>
    </message>
    <message>
        <source>Area 1
Zone 1, Panel 1
Device 1, Loop 1, Panel 1
Loop 1, Panel 1
Group 1
Virtual module 1</source>
        <translation>Área 1
Zona 1, Central 1
Dispositivo 1, Lazo 1, Central 1
Lazo 1, Central 1
Grupo 1
Módulo virtual 1</translation>
    </message>
    <message>
        <source>Define the source</source>
        <translation>Defina el origen</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>Efecto</translation>
    </message>
    <message>
        <source>Non editable field</source>
        <translation>Campo no editable</translation>
    </message>
    <message>
        <source>Leave blank if normal</source>
        <translation>Dejar en blanco si es normal</translation>
    </message>
    <message>
        <source>Max. causes counter range</source>
        <translation>Rango del contador de causas</translation>
    </message>
    <message>
        <source>Delay range</source>
        <translation>Rango del retardo</translation>
    </message>
</context>
<context>
    <name>PdfMgr</name>
    <message>
        <source>VYR version</source>
        <translation>Versión de VYR</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Panel information</source>
        <translation>Información de la central</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Node</source>
        <translation>Nodo</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Contact information</source>
        <translation>Información de contacto</translation>
    </message>
    <message>
        <source>Loops information</source>
        <translation>Información de los lazos</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Lazo</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Dispositivo</translation>
    </message>
    <message>
        <source>Zone</source>
        <translation>Zona</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Área</translation>
    </message>
    <message>
        <source>Zones information</source>
        <translation>Información de las zonas</translation>
    </message>
    <message>
        <source>Areas</source>
        <translation>Áreas</translation>
    </message>
    <message>
        <source>Zones</source>
        <translation>Zonas</translation>
    </message>
    <message>
        <source>Groups information</source>
        <translation>Información de los grupos</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Contenido</translation>
    </message>
    <message>
        <source>Virtual modules information</source>
        <translation>Información de los módulos virtuales</translation>
    </message>
    <message>
        <source>Virtual module</source>
        <translation>Módulo virtual</translation>
    </message>
    <message>
        <source>Reset
on rearm</source>
        <translation>Rearmar
al reponer</translation>
    </message>
    <message>
        <source>Create
logs</source>
        <translation>Crear
registros</translation>
    </message>
    <message>
        <source>Display on
main screen</source>
        <translation>Mostrar en
pantalla principal</translation>
    </message>
    <message>
        <source>Activate on
inicialization</source>
        <translation>Activar al
iniciar</translation>
    </message>
    <message>
        <source>Maneuvers information</source>
        <translation>Información de las maniobras</translation>
    </message>
    <message>
        <source>Maneuver</source>
        <translation>Maniobra</translation>
    </message>
    <message>
        <source>Causes</source>
        <translation>Causas</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>Efectos</translation>
    </message>
    <message>
        <source>Logic</source>
        <translation>Lógica</translation>
    </message>
    <message>
        <source>AND</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>OR</source>
        <translation>O</translation>
    </message>
</context>
</TS>

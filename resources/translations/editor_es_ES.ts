<?xml version='1.0' encoding='utf-8'?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>DeviceEditor</name>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Enter item description</source>
        <translation>Introduzca la descripción del elemento</translation>
    </message>
    <message>
        <source>Panel</source>
        <translation>Central</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Lazo</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Sounder</source>
        <translation>Sirena</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modo</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Habilitado</translation>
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
        <source>Number of items to create</source>
        <translation>Número de elementos a crear</translation>
    </message>
    <message>
        <source>Raw</source>
        <translation>Sin formato</translation>
    </message>
    <message>
        <source>Enter a valid ID</source>
        <translation>Introduzca un ID válido</translation>
    </message>
    <message>
        <source>Not available ID in this loop</source>
        <translation>No hay ID disponible en este lazo</translation>
    </message>
    <message>
        <source>ID already exists</source>
        <translation>El ID ya existe</translation>
    </message>
    <message>
        <source>Loop %1 has no room for %2 item(s) from address %3</source>
        <translation>El lazo %1 no tiene sitio para %2 elemento(s) desde la dirección %3</translation>
    </message>
    <message>
        <source>The devices lie on different panels, and a zone belongs to one panel. Edit the devices of each panel apart.</source>
        <translation>Los equipos están en centrales distintas, y una zona pertenece a una sola central. Edite por separado los equipos de cada central.</translation>
    </message>
</context>
<context>
    <name>DynamicEntityTreeView</name>
    <message numerus="yes">
        <source>Are you sure you want to remove the %n selected item(s)?</source>
        <translation>
            <numerusform>¿Seguro que desea eliminar el elemento seleccionado?</numerusform>
            <numerusform>¿Seguro que desea eliminar los %n elementos seleccionados?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Are you sure you want to take the %n selected member(s) out of their group? The elements stay.</source>
        <translation>
            <numerusform>¿Seguro que desea sacar el miembro seleccionado de su grupo? Su elemento se conserva.</numerusform>
            <numerusform>¿Seguro que desea sacar los %n miembros seleccionados de sus grupos? Sus elementos se conservan.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n item(s) held will be removed as well.</source>
        <translation>
            <numerusform>También se eliminará %n elemento contenido.</numerusform>
            <numerusform>También se eliminarán %n elementos contenidos.</numerusform>
        </translation>
    </message>
    <message>
        <source>In composite devices, ALL addresses from that composite device will be removed as well.</source>
        <translation>En los equipos compuestos se eliminarán también TODAS las direcciones de ese equipo.</translation>
    </message>
    <message numerus="yes">
        <source>%n loop(s) left without devices will be removed as well.</source>
        <translation>
            <numerusform>También se eliminará %n lazo que queda sin equipos.</numerusform>
            <numerusform>También se eliminarán %n lazos que quedan sin equipos.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n cause(s)</source>
        <translation>
            <numerusform>%n causa</numerusform>
            <numerusform>%n causas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n effect(s)</source>
        <translation>
            <numerusform>%n efecto</numerusform>
            <numerusform>%n efectos</numerusform>
        </translation>
    </message>
    <message>
        <source>The rules that name them are removed as well: %1.</source>
        <translation>También se eliminan las reglas que los nombran: %1.</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 y %2</translation>
    </message>
    <message>
        <source>&lt;font color='orange'&gt;Attention!&lt;/font&gt;</source>
        <translation>&lt;font color='orange'&gt;¡Atención!&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Composite items cannot be deleted from this view
Use the Loop view to removed them.</source>
        <translation>Los elementos compuestos no se pueden eliminar desde esta vista
Use la vista de lazos para eliminarlos.</translation>
    </message>
    <message>
        <source>Collapse</source>
        <translation>Contraer</translation>
    </message>
    <message>
        <source>Expand</source>
        <translation>Expandir</translation>
    </message>
    <message>
        <source>Update view</source>
        <translation>Actualizar vista</translation>
    </message>
    <message>
        <source>Entities</source>
        <translation>Entidades</translation>
    </message>
    <message>
        <source>Installation</source>
        <translation>Instalación</translation>
    </message>
    <message>
        <source>Panels</source>
        <translation>Centrales</translation>
    </message>
    <message>
        <source>Loops</source>
        <translation>Lazos</translation>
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
        <source>Zones w/o devices</source>
        <translation>Zonas sin equipos</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Grupos</translation>
    </message>
    <message>
        <source>Groups w/o items</source>
        <translation>Grupos sin elementos</translation>
    </message>
    <message>
        <source>Virtual modules</source>
        <translation>Módulos virtuales</translation>
    </message>
    <message>
        <source>NO ITEMS TO DISPLAY</source>
        <translation>NO HAY ELEMENTOS QUE MOSTRAR</translation>
    </message>
</context>
<context>
    <name>EntityEditorItem</name>
    <message>
        <source>Update</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Descargar</translation>
    </message>
</context>
<context>
    <name>EntityKindEditor</name>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Enter item description</source>
        <translation>Introduzca la descripción del elemento</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modo</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Habilitado</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Prueba</translation>
    </message>
    <message>
        <source>Panel</source>
        <translation>Central</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Área</translation>
    </message>
    <message>
        <source>Reset on rearm</source>
        <translation>Reiniciar al rearmar</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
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
        <source>Number of items to create</source>
        <translation>Número de elementos a crear</translation>
    </message>
    <message>
        <source>Raw</source>
        <translation>Sin formato</translation>
    </message>
    <message>
        <source>Enter a valid ID</source>
        <translation>Introduzca un ID válido</translation>
    </message>
    <message>
        <source>Not available ID in this panel</source>
        <translation>No hay ID disponible en esta central</translation>
    </message>
    <message>
        <source>Not available ID</source>
        <translation>No hay ID disponible</translation>
    </message>
    <message>
        <source>ID already exists</source>
        <translation>El ID ya existe</translation>
    </message>
    <message>
        <source>There are not %1 free IDs from ID %2</source>
        <translation>No hay %1 ID libres desde el ID %2</translation>
    </message>
</context>
<context>
    <name>EntityTreeEditor</name>
    <message>
        <source>The loop was not copied</source>
        <translation>El lazo no se copió</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Deselect</source>
        <translation>Deseleccionar</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message>
        <source>New device</source>
        <translation>Nuevo equipo</translation>
    </message>
    <message>
        <source>New zone</source>
        <translation>Nueva zona</translation>
    </message>
    <message>
        <source>New area</source>
        <translation>Nueva área</translation>
    </message>
    <message>
        <source>New group</source>
        <translation>Nuevo grupo</translation>
    </message>
    <message>
        <source>New virtual Module</source>
        <translation>Nuevo módulo virtual</translation>
    </message>
    <message>
        <source>New panel</source>
        <translation>Nueva central</translation>
    </message>
    <message>
        <source>Edit device</source>
        <translation>Editar equipo</translation>
    </message>
    <message>
        <source>Edit zone</source>
        <translation>Editar zona</translation>
    </message>
    <message>
        <source>Edit area</source>
        <translation>Editar área</translation>
    </message>
    <message>
        <source>Edit group</source>
        <translation>Editar grupo</translation>
    </message>
    <message>
        <source>Edit virtual Module</source>
        <translation>Editar módulo virtual</translation>
    </message>
    <message>
        <source>Edit panel</source>
        <translation>Editar central</translation>
    </message>
    <message>
        <source>Collapse</source>
        <translation>Contraer</translation>
    </message>
    <message>
        <source>Expand</source>
        <translation>Expandir</translation>
    </message>
    <message>
        <source>Copy loop %1 of panel %2</source>
        <translation>Copiar el lazo %1 de la central %2</translation>
    </message>
    <message>
        <source>No free areas or zones available</source>
        <translation>No quedan áreas ni zonas libres</translation>
    </message>
    <message>
        <source>&lt;font color='red'&gt;Error!&lt;/font&gt;</source>
        <translation>&lt;font color='red'&gt;¡Error!&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Cannot add item to group
%1</source>
        <translation>No se puede añadir el elemento al grupo
%1</translation>
    </message>
    <message>
        <source>Error %1</source>
        <translation>Error %1</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Equipo</translation>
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
        <source>Group</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Virtual module</source>
        <translation>Módulo virtual</translation>
    </message>
    <message>
        <source>The changes were not saved</source>
        <translation>No se guardaron los cambios</translation>
    </message>
</context>
<context>
    <name>EntityTreeRow</name>
    <message>
        <source>MCP</source>
        <translation>Pulsador</translation>
    </message>
    <message>
        <source>Smoke</source>
        <translation>Humo</translation>
    </message>
    <message>
        <source>Heat</source>
        <translation>Temperatura</translation>
    </message>
    <message>
        <source>Opto-Heat</source>
        <translation>Humo-Temperatura</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Entrada</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Salida</translation>
    </message>
    <message>
        <source>Sounder</source>
        <translation>Sirena</translation>
    </message>
    <message>
        <source>Conv. zone</source>
        <translation>Zona conv.</translation>
    </message>
</context>
<context>
    <name>FacilityEditor</name>
    <message>
        <source>Enter facility name</source>
        <translation>Introduzca el nombre de la instalación</translation>
    </message>
    <message>
        <source>Facility name</source>
        <translation>Nombre de la instalación</translation>
    </message>
</context>
<context>
    <name>FilterBar</name>
    <message>
        <source>Clear filters</source>
        <translation>Borrar filtros</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>Origen:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Descripción:</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Tipo:</translation>
    </message>
    <message>
        <source>Input/Output</source>
        <translation>Entrada/Salida</translation>
    </message>
    <message>
        <source>Inputs</source>
        <translation>Entradas</translation>
    </message>
    <message>
        <source>Outputs</source>
        <translation>Salidas</translation>
    </message>
</context>
<context>
    <name>FilterTreeView</name>
    <message>
        <source>Update view</source>
        <translation>Actualizar vista</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filtro:</translation>
    </message>
    <message>
        <source>Drag me</source>
        <translation>Arrástrame</translation>
    </message>
    <message>
        <source>Toggle selection</source>
        <translation>Alternar selección</translation>
    </message>
    <message>
        <source>Clear selection</source>
        <translation>Borrar selección</translation>
    </message>
</context>
<context>
    <name>LoopEditor</name>
    <message>
        <source>Panel</source>
        <translation>Central</translation>
    </message>
    <message>
        <source>Loop copied</source>
        <translation>Lazo copiado</translation>
    </message>
    <message>
        <source>First new loop</source>
        <translation>Primer lazo nuevo</translation>
    </message>
    <message>
        <source>Number of loops to create</source>
        <translation>Número de lazos a crear</translation>
    </message>
    <message>
        <source>Enter a valid loop</source>
        <translation>Introduzca un lazo válido</translation>
    </message>
    <message>
        <source>Not available loop in this panel</source>
        <translation>No hay lazo disponible en esta central</translation>
    </message>
    <message>
        <source>ID already exists</source>
        <translation>El ID ya existe</translation>
    </message>
</context>
<context>
    <name>PanelEditor</name>
    <message>
        <source>Non EN-54 compliant</source>
        <translation>No conforme con EN-54</translation>
    </message>
    <message>
        <source>Tone %1</source>
        <translation>Tono %1</translation>
    </message>
    <message>
        <source>VYR Connection</source>
        <translation>Conexión VYR</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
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
        <source>COMM port:</source>
        <translation>Puerto COMM:</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refrescar</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Installer panel password</source>
        <translation>Contraseña de instalador de la central</translation>
    </message>
    <message>
        <source>Date &amp; time</source>
        <translation>Fecha y hora</translation>
    </message>
    <message>
        <source>Synchronize</source>
        <translation>Sincronizar</translation>
    </message>
    <message>
        <source>Synchronize panel's date/time with clock's computer</source>
        <translation>Sincronizar la fecha y hora de la central con el reloj del ordenador</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Panel</source>
        <translation>Central</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versión</translation>
    </message>
    <message>
        <source>Installer</source>
        <translation>Instalador</translation>
    </message>
    <message>
        <source>Panel description</source>
        <translation>Descripción de la central</translation>
    </message>
    <message>
        <source>Contact information</source>
        <translation>Datos de contacto</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Dirtiness event type</source>
        <translation>Tipo de evento de suciedad</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>Fault</source>
        <translation>Avería</translation>
    </message>
    <message>
        <source>Tech</source>
        <translation>Técnico</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Dirtiness threshold</source>
        <translation>Umbral de suciedad</translation>
    </message>
    <message>
        <source>Test safety timeout (h)</source>
        <translation>Tiempo de seguridad en prueba (h)</translation>
    </message>
    <message>
        <source>Disable buzzer</source>
        <translation>Deshabilitar zumbador</translation>
    </message>
    <message>
        <source>Disable sounder 1</source>
        <translation>Deshabilitar sirena 1</translation>
    </message>
    <message>
        <source>Disable sounder 2</source>
        <translation>Deshabilitar sirena 2</translation>
    </message>
    <message>
        <source>Disable fault relay</source>
        <translation>Deshabilitar relé de avería</translation>
    </message>
    <message>
        <source>Disable alarm relay</source>
        <translation>Deshabilitar relé de alarma</translation>
    </message>
    <message>
        <source>Enable auxiliary power supply</source>
        <translation>Habilitar fuente auxiliar</translation>
    </message>
    <message>
        <source>Disable battery fault</source>
        <translation>Deshabilitar avería de batería</translation>
    </message>
    <message>
        <source>Disable mains fault</source>
        <translation>Deshabilitar avería de red</translation>
    </message>
    <message>
        <source>Disable earth fault</source>
        <translation>Deshabilitar avería de tierra</translation>
    </message>
    <message>
        <source>Enable open loop fault</source>
        <translation>Habilitar avería de lazo abierto</translation>
    </message>
    <message>
        <source>Log logging</source>
        <translation>Registrar accesos</translation>
    </message>
    <message>
        <source>Log keys</source>
        <translation>Registrar teclas</translation>
    </message>
    <message>
        <source>Log activations</source>
        <translation>Registrar activaciones</translation>
    </message>
    <message>
        <source>Default sounder settings</source>
        <translation>Ajustes de sirena por defecto</translation>
    </message>
    <message>
        <source>Tone</source>
        <translation>Tono</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volumen</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Apagado</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Bajo</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Alto</translation>
    </message>
    <message>
        <source>Flash</source>
        <translation>Destello</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>Lento</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Rápido</translation>
    </message>
    <message>
        <source>Generate activation while in test</source>
        <translation>Generar activación en prueba</translation>
    </message>
    <message>
        <source>Flags</source>
        <translation>Indicadores</translation>
    </message>
    <message>
        <source>GUI</source>
        <translation>Interfaz</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>Tiempo de espera</translation>
    </message>
    <message>
        <source>Hide areas</source>
        <translation>Ocultar áreas</translation>
    </message>
    <message>
        <source>Show event screen if incident occurs</source>
        <translation>Mostrar pantalla de eventos si ocurre una incidencia</translation>
    </message>
    <message>
        <source>Delay</source>
        <translation>Retardo</translation>
    </message>
    <message>
        <source>Delay mode ON</source>
        <translation>Modo retardo activo</translation>
    </message>
    <message>
        <source>Delay 1</source>
        <translation>Retardo 1</translation>
    </message>
    <message>
        <source>Delay 2</source>
        <translation>Retardo 2</translation>
    </message>
    <message>
        <source>Incremental</source>
        <translation>Incremental</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modo</translation>
    </message>
    <message>
        <source>Timestamp init</source>
        <translation>Hora de inicio</translation>
    </message>
    <message>
        <source>Timestamp end</source>
        <translation>Hora de fin</translation>
    </message>
    <message>
        <source>Alarm confirmation</source>
        <translation>Confirmación de alarma</translation>
    </message>
    <message>
        <source>Confirmation mode</source>
        <translation>Modo de confirmación</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Equipo</translation>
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
        <source>Time between alarms (min)</source>
        <translation>Tiempo entre alarmas (min)</translation>
    </message>
    <message>
        <source>Number of alarms</source>
        <translation>Número de alarmas</translation>
    </message>
    <message>
        <source>Panels network</source>
        <translation>Red de centrales</translation>
    </message>
    <message>
        <source>Node</source>
        <translation>Nodo</translation>
    </message>
    <message>
        <source>Command filter</source>
        <translation>Filtro de órdenes</translation>
    </message>
    <message>
        <source>Event filter</source>
        <translation>Filtro de eventos</translation>
    </message>
    <message>
        <source>Key filter</source>
        <translation>Filtro de teclas</translation>
    </message>
    <message>
        <source>IP network</source>
        <translation>Red IP</translation>
    </message>
    <message>
        <source>IP Connection mode</source>
        <translation>Modo de conexión IP</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Deshabilitado</translation>
    </message>
    <message>
        <source>Static</source>
        <translation>Estática</translation>
    </message>
    <message>
        <source>Dynamic</source>
        <translation>Dinámica</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>Dirección IP</translation>
    </message>
    <message>
        <source>Mask</source>
        <translation>Máscara</translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation>Puerta de enlace</translation>
    </message>
    <message>
        <source>DNS 1</source>
        <translation>DNS 1</translation>
    </message>
    <message>
        <source>DNS 2</source>
        <translation>DNS 2</translation>
    </message>
    <message>
        <source>Developers</source>
        <translation>Desarrolladores</translation>
    </message>
    <message>
        <source>Raw</source>
        <translation>Sin formato</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Invalid address</source>
        <translation>Dirección no válida</translation>
    </message>
    <message>
        <source>Looking for ports...</source>
        <translation>Buscando puertos...</translation>
    </message>
    <message>
        <source>not found</source>
        <translation>no encontrado</translation>
    </message>
</context>
<context>
    <name>TreeHeader</name>
    <message>
        <source>Device</source>
        <translation>Equipo</translation>
    </message>
    <message>
        <source>Virtual module</source>
        <translation>Módulo virtual</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Elemento</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modo</translation>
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
        <source>Zone description</source>
        <translation>Descripción de zona</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Área</translation>
    </message>
    <message>
        <source>Area description</source>
        <translation>Descripción de área</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Grupos</translation>
    </message>
    <message>
        <source>Zones</source>
        <translation>Zonas</translation>
    </message>
    <message>
        <source>Zone descriptions</source>
        <translation>Descripciones de zona</translation>
    </message>
    <message>
        <source>Areas</source>
        <translation>Áreas</translation>
    </message>
    <message>
        <source>Modes</source>
        <translation>Modos</translation>
    </message>
    <message>
        <source>VM</source>
        <translation>MV</translation>
    </message>
    <message>
        <source>Cause/Effect</source>
        <translation>Causa/Efecto</translation>
    </message>
</context>
<context>
    <name>TreeRowCells</name>
    <message>
        <source>In test</source>
        <translation>En prueba</translation>
    </message>
    <message>
        <source>Inherited in test</source>
        <translation>En prueba heredada</translation>
    </message>
    <message>
        <source>Not in test</source>
        <translation>Sin prueba</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Deshabilitado</translation>
    </message>
    <message>
        <source>Inherited disabled</source>
        <translation>Deshabilitado heredado</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Habilitado</translation>
    </message>
    <message>
        <source>Enter description here</source>
        <translation>Introduzca la descripción aquí</translation>
    </message>
</context>
<context>
    <name>VmFlagsHeader</name>
    <message>
        <source>Reset
on rearm</source>
        <translation>Reiniciar
al rearmar</translation>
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
        <source>Activated on
power on</source>
        <translation>Activo al
encender</translation>
    </message>
</context>
<context>
    <name>EditBox</name>
    <message>
        <source>At most %1 characters</source>
        <translation>Como máximo %1 caracteres</translation>
    </message>
</context>
<context>
    <name>EditorLogic</name>
    <message>
        <source>Address required</source>
        <translation>Dirección obligatoria</translation>
    </message>
    <message>
        <source>Invalid address</source>
        <translation>Dirección no válida</translation>
    </message>
    <message>
        <source>The Raw row does not hold a record: its text is not a JSON object.</source>
        <translation>La fila Raw no contiene un registro: su texto no es un objeto JSON.</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 a %2</translation>
    </message>
</context>
</TS>
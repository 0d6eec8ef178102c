<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="es_ES">
<context>
    <name>DocumentParse</name>
    <message>
        <source>%1 is given twice.</source>
        <translation>%1 aparece dos veces.</translation>
    </message>
</context>
<context>
    <name>Cause</name>
    <message>
        <source>not</source>
        <translation>no</translation>
    </message>
    <message>
        <source>remote in panel %1</source>
        <translation>remoto en la central %1</translation>
    </message>
    <message>
        <source>; number of events: %1</source>
        <translation>; número de eventos: %1</translation>
    </message>
    <message>
        <source>%1 %2 (%3): %4 %5 %6 %7%8</source>
        <translation>%1 %2 (%3): %4 %5 %6 %7%8</translation>
    </message>
    <message>
        <source>ID: %1</source>
        <translation>ID: %1</translation>
    </message>
    <message>
        <source>event %1</source>
        <translation>evento %1</translation>
    </message>
    <message>
        <source>subtype %1</source>
        <translation>subtipo %1</translation>
    </message>
</context>
<context>
    <name>Defines</name>
    <message>
        <source>Devices</source>
        <translation>Dispositivos</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Dispositivo</translation>
    </message>
    <message>
        <source>Zones</source>
        <translation>Zonas</translation>
    </message>
    <message>
        <source>Zone</source>
        <translation>Zona</translation>
    </message>
    <message>
        <source>Areas</source>
        <translation>Áreas</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Área</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Grupos</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Virtual modules</source>
        <translation>Módulos virtuales</translation>
    </message>
    <message>
        <source>Virtual module</source>
        <translation>Módulo virtual</translation>
    </message>
    <message>
        <source>Loops</source>
        <translation>Lazos</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Lazo</translation>
    </message>
    <message>
        <source>Panels</source>
        <translation>Centrales</translation>
    </message>
    <message>
        <source>Panel</source>
        <translation>Central</translation>
    </message>
    <message>
        <source>Installations</source>
        <translation>Instalaciones</translation>
    </message>
    <message>
        <source>Installation</source>
        <translation>Instalación</translation>
    </message>
    <message>
        <source>Composite</source>
        <translation>Compuesto</translation>
    </message>
    <message>
        <source>Undefined entity type: %1</source>
        <translation>Tipo de elemento no definido: %1</translation>
    </message>
</context>
<context>
    <name>Device</name>
    <message>
        <source>address list is short</source>
        <translation>la lista de dirección es corta</translation>
    </message>
    <message>
        <source>address list is not a loop and an address</source>
        <translation>la lista de dirección no es un lazo y una dirección</translation>
    </message>
    <message>
        <source>MCP</source>
        <extracomment>Manual Call Point</extracomment>
        <translation>Pulsador</translation>
    </message>
    <message>
        <source>Smoke</source>
        <translation>Humo</translation>
    </message>
    <message>
        <source>Heat</source>
        <translation>Térmico</translation>
    </message>
    <message>
        <source>Opto-Heat</source>
        <translation>Óptico-térmico</translation>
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
        <source>Conventional zone</source>
        <translation>Zona convencional</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Todos</translation>
    </message>
    <message>
        <source>Input/Output</source>
        <translation>Entrada/Salida</translation>
    </message>
    <message>
        <source>Undefined class type: %1</source>
        <translation>Clase no definida: %1</translation>
    </message>
    <message>
        <source>1 Input</source>
        <translation>1 entrada</translation>
    </message>
    <message>
        <source>2 Inputs</source>
        <translation>2 entradas</translation>
    </message>
    <message>
        <source>4 Inputs</source>
        <translation>4 entradas</translation>
    </message>
    <message>
        <source>1 Outputs</source>
        <translation>1 salida</translation>
    </message>
    <message>
        <source>2 Outputs</source>
        <translation>2 salidas</translation>
    </message>
    <message>
        <source>4 Outputs</source>
        <translation>4 salidas</translation>
    </message>
    <message>
        <source>1 Input 1 Output</source>
        <translation>1 entrada 1 salida</translation>
    </message>
    <message>
        <source>2 Inputs 2 Outputs</source>
        <translation>2 entradas 2 salidas</translation>
    </message>
    <message>
        <source>4 Inputs 4 Outputs</source>
        <translation>4 entradas 4 salidas</translation>
    </message>
    <message>
        <source>1 Conventional zones</source>
        <translation>1 zona convencional</translation>
    </message>
    <message>
        <source>2 Conventional zones</source>
        <translation>2 zonas convencionales</translation>
    </message>
    <message>
        <source>4 Conventional zones</source>
        <translation>4 zonas convencionales</translation>
    </message>
    <message>
        <source>Undefined composite type: %1</source>
        <translation>Tipo compuesto no definido: %1</translation>
    </message>
    <message>
        <source>its class %1 is not one of the device classes</source>
        <translation>su clase %1 no es una de las clases de dispositivo</translation>
    </message>
</context>
<context>
    <name>Effect</name>
    <message>
        <source>flash %1</source>
        <translation>flash %1</translation>
    </message>
    <message>
        <source>volume %1</source>
        <translation>volumen %1</translation>
    </message>
    <message>
        <source>action %1</source>
        <translation>acción %1</translation>
    </message>
    <message>
        <source>tone %1</source>
        <translation>tono %1</translation>
    </message>
    <message>
        <source>off</source>
        <translation>apagado</translation>
    </message>
    <message>
        <source>low</source>
        <translation>bajo</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>high</source>
        <translation>alto</translation>
    </message>
    <message>
        <source>slow</source>
        <translation>lento</translation>
    </message>
    <message>
        <source>fast</source>
        <translation>rápido</translation>
    </message>
    <message>
        <source>tone: %1, volume: %2, flash: %3</source>
        <translation>tono: %1, volumen: %2, flash: %3</translation>
    </message>
    <message>
        <source>ID: %1</source>
        <translation>ID: %1</translation>
    </message>
    <message>
        <source>with %1 seconds delay</source>
        <translation>con %1 segundos de retardo</translation>
    </message>
</context>
<context>
    <name>EntityManager</name>
    <message>
        <source>%1 could not be copied to loop %2: nothing was copied.</source>
        <translation>%1 no se pudo copiar al lazo %2: no se copió nada.</translation>
    </message>
    <message>
        <source>No zone of panel %1 is free for the copy of loop %2: nothing was copied.</source>
        <translation>No queda ninguna zona libre en la central %1 para la copia del lazo %2: no se copió nada.</translation>
    </message>
    <message>
        <source>No area is free for the copy of loop %1: nothing was copied.</source>
        <translation>No queda ningún área libre para la copia del lazo %1: no se copió nada.</translation>
    </message>
    <message>
        <source>Loop %1 of panel %2 already holds devices: nothing was copied.</source>
        <translation>El lazo %1 de la central %2 ya tiene dispositivos: no se copió nada.</translation>
    </message>
    <message>
        <source>Loop %1 is past the last loop of a panel, loop %2: nothing was copied.</source>
        <translation>El lazo %1 está más allá del último lazo de una central, el lazo %2: no se copió nada.</translation>
    </message>
    <message>
        <source>Loop %1 of panel %2 holds no devices: there is nothing to copy.</source>
        <translation>El lazo %1 de la central %2 no tiene dispositivos: no hay nada que copiar.</translation>
    </message>
    <message>
        <source>The copy names no loop of the installation: nothing was copied.</source>
        <translation>La copia no nombra ningún lazo de la instalación: no se copió nada.</translation>
    </message>
    <message>
        <source>The copy names no loop of panel %1 to copy onto: nothing was copied.</source>
        <translation>La copia no nombra ningún lazo de la central %1 sobre el que copiar: no se copió nada.</translation>
    </message>
    <message>
        <source>%1 cannot move to panel %2 through its record: an element stays on the panel it lies on.</source>
        <translation>%1 no se puede mover al panel %2 mediante su registro: un elemento permanece en el panel en el que está.</translation>
    </message>
    <message>
        <source>%1 cannot become %2 through its record: what names it would go on naming the old number.</source>
        <translation>%1 no se puede convertir en %2 mediante su registro: lo que lo nombra seguiría nombrando el número anterior.</translation>
    </message>
    <message>
        <source>it is not in the installation</source>
        <translation>no está en la instalación</translation>
    </message>
    <message>
        <source>%1 lists the member %2, which lies on a panel the file does not hold.</source>
        <translation>%1 incluye el miembro %2, que está en una central que el archivo no contiene.</translation>
    </message>
    <message>
        <source>The settings of Panel %1 are not an object.</source>
        <translation>Los ajustes de la Central %1 no son un objeto.</translation>
    </message>
    <message>
        <source>%1 names no element an installation keeps.</source>
        <translation>%1 no nombra ningún elemento que guarde una instalación.</translation>
    </message>
    <message>
        <source>%1 cannot move to %2: another element is there.</source>
        <translation>%1 no se puede mover a %2: allí hay otro elemento.</translation>
    </message>
    <message>
        <source>%1 cannot move to %2 while another element is put in its place in the same change.</source>
        <translation>%1 no se puede mover a %2 mientras en el mismo cambio se pone otro elemento en su lugar.</translation>
    </message>
    <message>
        <source>The record names no kind of element.</source>
        <translation>El registro no nombra ningún tipo de elemento.</translation>
    </message>
    <message>
        <source>%1 cannot take the member %2: %3</source>
        <translation>%1 no puede tomar el miembro %2: %3</translation>
    </message>
    <message>
        <source>%1 cannot be kept: it is given twice.</source>
        <translation>%1 no se puede guardar: aparece dos veces.</translation>
    </message>
    <message>
        <source>%1 cannot be kept: its member %2 would be in more than %3 groups.</source>
        <translation>%1 no se puede guardar: su miembro %2 estaría en más de %3 grupos.</translation>
    </message>
    <message>
        <source>An answer of the panel cannot be kept: %1 (keys: %2).</source>
        <translation>Una respuesta de la central no se puede guardar: %1 (claves: %2).</translation>
    </message>
    <message>
        <source>The panel&apos;s settings block &quot;%1&quot; cannot be kept: its answer holds no such block.</source>
        <translation>El bloque de ajustes &quot;%1&quot; de la central no se puede guardar: su respuesta no lo contiene.</translation>
    </message>
    <message>
        <source>%1 cannot be kept: %2.</source>
        <translation>%1 no se puede guardar: %2.</translation>
    </message>
    <message>
        <source>it does not fit the installation</source>
        <translation>no cabe en la instalación</translation>
    </message>
    <message>
        <source>A &quot;%1&quot; answer of the panel cannot be kept: %2.</source>
        <translation>Una respuesta &quot;%1&quot; de la central no se puede guardar: %2.</translation>
    </message>
    <message>
        <source>The panel key &quot;%1&quot; is not a panel number from 0 to %2.</source>
        <translation>La clave de central &quot;%1&quot; no es un número de central de 0 a %2.</translation>
    </message>
    <message>
        <source>There is no installation to save.</source>
        <translation>No hay ninguna instalación que guardar.</translation>
    </message>
    <message>
        <source>An answer of the panel cannot be kept: it answers no reading of the installation.</source>
        <translation>Una respuesta de la central no se puede guardar: no responde a ninguna lectura de la instalación.</translation>
    </message>
    <message>
        <source>An answer to the reading of the %1 cannot be kept: its record carries no number.</source>
        <translation>Una respuesta a la lectura de %1 no se puede guardar: su registro no lleva número.</translation>
    </message>
    <message>
        <source>An answer to the reading of the devices of loop %1 cannot be kept: it gives a device of loop %2.</source>
        <translation>Una respuesta a la lectura de los dispositivos del lazo %1 no se puede guardar: da un dispositivo del lazo %2.</translation>
    </message>
    <message>
        <source>%1 leaves out its member %2, which is already in %3 groups, as many as an element can be in.</source>
        <translation>%1 deja fuera su miembro %2, que ya está en %3 grupos, tantos como puede estar un elemento.</translation>
    </message>
    <message>
        <source>An answer to the reading of the %1 cannot be kept: %2.</source>
        <translation>Una respuesta a la lectura de %1 no se puede guardar: %2.</translation>
    </message>
</context>
<context>
    <name>FileRead</name>
    <message>
        <source>It is not a regular file (a device, a pipe or a folder).</source>
        <translation>No es un archivo normal (es un dispositivo, una tubería o una carpeta).</translation>
    </message>
    <message>
        <source>It is larger than any file of its kind (%1 at most).</source>
        <translation>Es mayor que cualquier archivo de su tipo (%1 como máximo).</translation>
    </message>
</context>
<context>
    <name>Group</name>
    <message>
        <source>member %1 is listed twice</source>
        <translation>el miembro %1 figura dos veces</translation>
    </message>
    <message>
        <source>%1 members, more than %2</source>
        <translation>%1 miembros, más de %2</translation>
    </message>
    <message>
        <source>%1 is listed twice</source>
        <translation>%1 figura dos veces</translation>
    </message>
    <message>
        <source>its type is not a whole number</source>
        <translation>su tipo no es un número entero</translation>
    </message>
    <message>
        <source>it holds members of kind %1, not of kind %2</source>
        <translation>contiene miembros del tipo %1, no del tipo %2</translation>
    </message>
    <message>
        <source>The item names no element of the installation</source>
        <translation>El elemento no nombra ningún elemento de la instalación</translation>
    </message>
    <message>
        <source>Only devices, zones, areas and virtual modules can be in a group</source>
        <translation>Solo dispositivos, zonas, áreas y módulos virtuales pueden estar en un grupo</translation>
    </message>
    <message>
        <source>The item is already in %1 groups, as many as an element can be in</source>
        <translation>El elemento ya está en %1 grupos, tantos como puede estar un elemento</translation>
    </message>
    <message>
        <source>No error</source>
        <translation>Sin error</translation>
    </message>
    <message>
        <source>Maximum allowed items exceeded</source>
        <translation>Se ha superado el máximo de elementos permitidos</translation>
    </message>
    <message>
        <source>Item already added</source>
        <translation>El elemento ya está añadido</translation>
    </message>
    <message>
        <source>Item type does not match with existing items</source>
        <translation>El tipo del elemento no coincide con los elementos existentes</translation>
    </message>
    <message>
        <source>Item does not exists</source>
        <translation>El elemento no existe</translation>
    </message>
    <message>
        <source>Unknown error code: %1</source>
        <translation>Código de error desconocido: %1</translation>
    </message>
    <message>
        <source>its members are not a list</source>
        <translation>sus miembros no son una lista</translation>
    </message>
</context>
<context>
    <name>Incident</name>
    <message>
        <source>not</source>
        <translation>no</translation>
    </message>
</context>
<context>
    <name>IncidentModel</name>
    <message>
        <source>Start of simulation. Total incidents to process: %1</source>
        <translation>Inicio de la simulación. Incidencias a procesar: %1</translation>
    </message>
    <message>
        <source>User stopped simulation. Total effects triggered so far: %1</source>
        <translation>El usuario ha detenido la simulación. Efectos activados hasta ahora: %1</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Activation</source>
        <translation>Activación</translation>
    </message>
    <message>
        <source>Debug</source>
        <translation>Depuración</translation>
    </message>
    <message>
        <source>Unknown incident type: %1</source>
        <translation>Tipo de incidencia desconocido: %1</translation>
    </message>
    <message>
        <source>End of simulation. Total effects triggered: %1</source>
        <translation>Fin de la simulación. Efectos activados: %1</translation>
    </message>
</context>
<context>
    <name>ManeuverEngine</name>
    <message>
        <source>Processing incident %1: %2; enabled: %3</source>
        <translation>Procesando incidencia %1: %2; habilitada: %3</translation>
    </message>
    <message>
        <source>true</source>
        <translation>sí</translation>
    </message>
    <message>
        <source>false</source>
        <translation>no</translation>
    </message>
    <message>
        <source>Running incident %1: %2</source>
        <translation>Ejecutando incidencia %1: %2</translation>
    </message>
    <message>
        <source>Processing incident %1 ends</source>
        <translation>Fin del procesado de la incidencia %1</translation>
    </message>
    <message>
        <source>%2Processing source: %1</source>
        <translation>%2Procesando origen: %1</translation>
    </message>
    <message>
        <source>%2Already processed: %1</source>
        <translation>%2Ya procesado: %1</translation>
    </message>
    <message>
        <source>%2Processing parents of %1</source>
        <translation>%2Procesando los padres de %1</translation>
    </message>
    <message>
        <source>%1Processing source ends</source>
        <translation>%1Fin del procesado del origen</translation>
    </message>
    <message>
        <source>%2Activating effect: %1</source>
        <translation>%2Activando efecto: %1</translation>
    </message>
</context>
<context>
    <name>ManeuverManager</name>
    <message>
        <source>%1 rules belong to a maneuver the installation does not hold, and the maneuver screens do not show them: %2.</source>
        <translation>%1 reglas pertenecen a una maniobra que la instalación no tiene, y las pantallas de maniobras no las muestran: %2.</translation>
    </message>
    <message>
        <source>A rule belongs to a maneuver the installation does not hold, and the maneuver screens do not show it: %1.</source>
        <translation>Una regla pertenece a una maniobra que la instalación no tiene, y las pantallas de maniobras no la muestran: %1.</translation>
    </message>
    <message>
        <source>%1; and %2 more</source>
        <translation>%1; y %2 más</translation>
    </message>
    <message>
        <source>number missing or not a whole number</source>
        <translation>número ausente o no entero</translation>
    </message>
    <message>
        <source>number %1 outside 0..%2</source>
        <translation>número %1 fuera de 0..%2</translation>
    </message>
    <message>
        <source>cause %1 is already stored</source>
        <translation>la causa %1 ya está guardada</translation>
    </message>
    <message>
        <source>effect %1 is already stored</source>
        <translation>el efecto %1 ya está guardado</translation>
    </message>
    <message>
        <source>the cause table is full</source>
        <translation>la tabla de causas está llena</translation>
    </message>
    <message>
        <source>the effect table is full</source>
        <translation>la tabla de efectos está llena</translation>
    </message>
    <message>
        <source>%1 cannot be kept: %2.</source>
        <translation>%1 no se puede guardar: %2.</translation>
    </message>
    <message>
        <source>Maneuver %1: its description has %2 characters, more than the %3 an installation keeps.</source>
        <translation>Maniobra %1: su descripción tiene %2 caracteres, más de los %3 que guarda una instalación.</translation>
    </message>
    <message>
        <source>Cause %1: its number of events, %2, is outside 1 to %3.</source>
        <translation>Causa %1: su número de eventos, %2, está fuera de 1 a %3.</translation>
    </message>
    <message>
        <source>Cause %1: it names panel %2, and an installation has panels 1 to %3.</source>
        <translation>Causa %1: nombra la central %2, y una instalación tiene las centrales 1 a %3.</translation>
    </message>
    <message>
        <source>Effect %1: its delay of %2 seconds is outside 0 to %3.</source>
        <translation>Efecto %1: su retardo de %2 segundos está fuera de 0 a %3.</translation>
    </message>
    <message>
        <source>Maneuver %1</source>
        <translation>Maniobra %1</translation>
    </message>
    <message>
        <source>Cause %1</source>
        <translation>Causa %1</translation>
    </message>
    <message>
        <source>Effect %1</source>
        <translation>Efecto %1</translation>
    </message>
    <message>
        <source>MCP</source>
        <extracomment>manual fire call point</extracomment>
        <translation>pulsador</translation>
    </message>
    <message>
        <source>alarm</source>
        <translation>alarma</translation>
    </message>
    <message>
        <source>any</source>
        <translation>cualquiera</translation>
    </message>
    <message>
        <source>detector</source>
        <translation>detector</translation>
    </message>
    <message>
        <source>smoke detector</source>
        <translation>detector de humo</translation>
    </message>
    <message>
        <source>heat</source>
        <translation>térmico</translation>
    </message>
    <message>
        <source>pre-alarm</source>
        <translation>prealarma</translation>
    </message>
    <message>
        <source>fault</source>
        <translation>avería</translation>
    </message>
    <message>
        <source>power</source>
        <translation>alimentación</translation>
    </message>
    <message>
        <source>sounder</source>
        <translation>sirena</translation>
    </message>
    <message>
        <source>technical</source>
        <translation>técnica</translation>
    </message>
    <message>
        <source>on</source>
        <translation>activado</translation>
    </message>
    <message>
        <source>off</source>
        <translation>desactivado</translation>
    </message>
    <message>
        <source>reset</source>
        <translation>rearme</translation>
    </message>
    <message>
        <source>key</source>
        <translation>llave</translation>
    </message>
    <message>
        <source>activate</source>
        <translation>activar</translation>
    </message>
    <message>
        <source>no effect configured</source>
        <translation>ningún efecto configurado</translation>
    </message>
    <message>
        <source>activate all</source>
        <translation>activar todo</translation>
    </message>
    <message>
        <source>activate only sounders</source>
        <translation>activar solo sirenas</translation>
    </message>
    <message>
        <source>activate only relays</source>
        <translation>activar solo relés</translation>
    </message>
    <message>
        <source>deactivate all</source>
        <translation>desactivar todo</translation>
    </message>
    <message>
        <source>change mode to enable</source>
        <translation>cambiar a modo habilitado</translation>
    </message>
    <message>
        <source>change mode to disable</source>
        <translation>cambiar a modo deshabilitado</translation>
    </message>
    <message>
        <source>An answer of the panel cannot be kept: it answers no reading of the rules.</source>
        <translation>Una respuesta de la central no se puede guardar: no responde a ninguna lectura de las reglas.</translation>
    </message>
    <message>
        <source>An answer to the reading of the %1 cannot be kept: its record carries no number the installation keeps.</source>
        <translation>Una respuesta a la lectura de %1 no se puede guardar: su registro no lleva un número que la instalación guarde.</translation>
    </message>
    <message>
        <source>maneuver %1, the cause naming no element (ID %2)</source>
        <translation>maniobra %1, la causa que no nombra ningún elemento (ID %2)</translation>
    </message>
    <message>
        <source>maneuver %1, the effect naming no element (ID %2)</source>
        <translation>maniobra %1, el efecto que no nombra ningún elemento (ID %2)</translation>
    </message>
    <message>
        <source>maneuver %1, the cause on %2 (ID %3)</source>
        <translation>maniobra %1, la causa sobre %2 (ID %3)</translation>
    </message>
    <message>
        <source>maneuver %1, the effect on %2 (ID %3)</source>
        <translation>maniobra %1, el efecto sobre %2 (ID %3)</translation>
    </message>
    <message>
        <source>a maneuver not held, the cause naming no element (ID %1)</source>
        <translation>una maniobra que la instalación no tiene, la causa que no nombra ningún elemento (ID %1)</translation>
    </message>
    <message>
        <source>a maneuver not held, the effect naming no element (ID %1)</source>
        <translation>una maniobra que la instalación no tiene, el efecto que no nombra ningún elemento (ID %1)</translation>
    </message>
    <message>
        <source>a maneuver not held, the cause on %1 (ID %2)</source>
        <translation>una maniobra que la instalación no tiene, la causa sobre %1 (ID %2)</translation>
    </message>
    <message>
        <source>a maneuver not held, the effect on %1 (ID %2)</source>
        <translation>una maniobra que la instalación no tiene, el efecto sobre %1 (ID %2)</translation>
    </message>
    <message>
        <source>%1 cannot be kept: the record numbers it %2, and a rule keeps its number.</source>
        <translation>%1 no se puede guardar: el registro le da el número %2, y una regla conserva su número.</translation>
    </message>
    <message>
        <source>%1 cannot be kept: it is not stored.</source>
        <translation>%1 no se puede guardar: no está almacenado.</translation>
    </message>
    <message>
        <source>%1 cannot be kept: maneuver %2 is not one the installation holds.</source>
        <translation>%1 no se puede guardar: la maniobra %2 no es una de las que tiene la instalación.</translation>
    </message>
</context>
<context>
    <name>ManeuverModel</name>
    <message>
        <source>Error creating maneuver: maximum maneuvers reached</source>
        <translation>Error al crear la maniobra: se ha alcanzado el máximo de maniobras</translation>
    </message>
    <message>
        <source>Error creating cause: maximum causes reached</source>
        <translation>Error al crear la causa: se ha alcanzado el máximo de causas</translation>
    </message>
    <message>
        <source>Error creating effect: maximum effects reached</source>
        <translation>Error al crear el efecto: se ha alcanzado el máximo de efectos</translation>
    </message>
    <message>
        <source>Error creating cause and effect: maximum reached</source>
        <translation>Error al crear la causa y el efecto: se ha alcanzado el máximo</translation>
    </message>
    <message>
        <source>Error creating effect: a maneuver can act only on elements of its own panel, panel %1</source>
        <translation>Error al crear el efecto: una maniobra solo puede actuar sobre elementos de su propia central, la central %1</translation>
    </message>
    <message>
        <source>Unknown error code: %1</source>
        <translation>Código de error desconocido: %1</translation>
    </message>
    <message>
        <source>The record cannot be kept: %1.</source>
        <translation>El registro no se puede guardar: %1.</translation>
    </message>
    <message>
        <source>it is no JSON object</source>
        <translation>no es un objeto JSON</translation>
    </message>
    <message>
        <source>%1 cannot be kept: it is no rule of maneuver %2.</source>
        <translation>%1 no se puede guardar: no es una regla de la maniobra %2.</translation>
    </message>
    <message>
        <source>The maneuver edited is no longer stored: nothing was changed.</source>
        <translation>La maniobra editada ya no está almacenada: no se ha cambiado nada.</translation>
    </message>
    <message>
        <source>The record is no maneuver, cause or effect: nothing was changed.</source>
        <translation>El registro no es una maniobra, una causa ni un efecto: no se ha cambiado nada.</translation>
    </message>
</context>
<context>
    <name>PanelTestMgr</name>
    <message>
        <source>Error opening port</source>
        <translation>Error al abrir el puerto</translation>
    </message>
    <message>
        <source>Error sending data</source>
        <translation>Error al enviar datos</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Desconectado</translation>
    </message>
    <message>
        <source>Bad JSON format or wrong sequence number</source>
        <translation>Formato JSON incorrecto o número de secuencia erróneo</translation>
    </message>
    <message>
        <source>Unknown error code: %1</source>
        <translation>Código de error desconocido: %1</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Correcto</translation>
    </message>
    <message>
        <source>Comment line</source>
        <translation>Línea de comentario</translation>
    </message>
    <message>
        <source>No connection</source>
        <translation>Sin conexión</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>Tiempo de espera agotado</translation>
    </message>
    <message>
        <source>Already started</source>
        <translation>Ya iniciado</translation>
    </message>
    <message>
        <source>Wrong answer</source>
        <translation>Respuesta incorrecta</translation>
    </message>
    <message>
        <source>Wrong request</source>
        <translation>Petición incorrecta</translation>
    </message>
    <message>
        <source>Invalid test line</source>
        <translation>Línea de prueba no válida</translation>
    </message>
    <message>
        <source>Command sent</source>
        <translation>Comando enviado</translation>
    </message>
    <message>
        <source>Silent sent</source>
        <translation>Enviado sin respuesta</translation>
    </message>
    <message>
        <source>Test cancelled</source>
        <translation>Prueba cancelada</translation>
    </message>
    <message>
        <source>Unknown result: %1</source>
        <translation>Resultado desconocido: %1</translation>
    </message>
    <message>
        <source>The file is larger than any test script (%1 MiB at most).</source>
        <translation>El archivo es mayor que cualquier guion de prueba (%1 MiB como máximo).</translation>
    </message>
    <message>
        <source>Together with the loaded lines, the script would be larger than any test script (%1 MiB at most).</source>
        <translation>Junto con las líneas cargadas, el guion sería mayor que cualquier guion de prueba (%1 MiB como máximo).</translation>
    </message>
    <message>
        <source>The script would have more lines than any test script (%1 at most).</source>
        <translation>El guion tendría más líneas que cualquier guion de prueba (%1 como máximo).</translation>
    </message>
</context>
<context>
    <name>PdfMgr</name>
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
        <translation>Datos de contacto</translation>
    </message>
    <message>
        <source>Loops information</source>
        <translation>Información de lazos</translation>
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
        <translation>Información de zonas</translation>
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
        <translation>Información de grupos</translation>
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
        <translation>Información de módulos virtuales</translation>
    </message>
    <message>
        <source>Virtual module</source>
        <translation>Módulo virtual</translation>
    </message>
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
        <source>Activate on
initialization</source>
        <translation>Activar al
iniciar</translation>
    </message>
    <message>
        <source>Maneuvers information</source>
        <translation>Información de maniobras</translation>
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
        <source>VYR version</source>
        <translation>Versión de VYR</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Lazo</translation>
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
    <message>
        <source>Panel</source>
        <translation>Central</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Loop</source>
        <translation>Lazo</translation>
    </message>
    <message>
        <source>Panel</source>
        <translation>Central</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Auto-save (min)</source>
        <translation>Autoguardado (min)</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Pantalla</translation>
    </message>
    <message>
        <source>Touch panel</source>
        <translation>Pantalla táctil</translation>
    </message>
    <message>
        <source>Enable this option when device has a touchscreen</source>
        <translation>Active esta opción si el equipo tiene pantalla táctil</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>Tema</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Claro</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Oscuro</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Sistema</translation>
    </message>
    <message>
        <source>Accent</source>
        <translation>Color de acento</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Selección</translation>
    </message>
    <message>
        <source>Font size</source>
        <translation>Tamaño de letra</translation>
    </message>
    <message>
        <source>Remember last menu</source>
        <translation>Recordar el último menú</translation>
    </message>
    <message>
        <source>When starting app, automatically switch to the last menu displayed</source>
        <translation>Al iniciar la aplicación, ir automáticamente al último menú mostrado</translation>
    </message>
    <message>
        <source>Avatar</source>
        <translation>Avatar</translation>
    </message>
    <message>
        <source>Select image</source>
        <translation>Seleccionar imagen</translation>
    </message>
    <message>
        <source>No image</source>
        <translation>Sin imagen</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>Nube</translation>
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
        <source>Connectivity</source>
        <translation>Conectividad</translation>
    </message>
    <message>
        <source>Ignore panel software version constraint</source>
        <translation>Ignorar la restricción de versión del software de la central</translation>
    </message>
    <message>
        <source>Developers</source>
        <translation>Desarrolladores</translation>
    </message>
    <message>
        <source>Developer mode</source>
        <translation>Modo desarrollador</translation>
    </message>
    <message>
        <source>Unclosed session</source>
        <translation>Sesión no cerrada</translation>
    </message>
    <message>
        <source>Installer access code</source>
        <translation>Código de acceso de instalador</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Inicio de sesión</translation>
    </message>
</context>
<context>
    <name>XlsxImport</name>
    <message>
        <source>the rules of maneuver %1, which the installation did not hold, are left out: a maneuver row of the sheet takes that number: %2</source>
        <translation>las reglas de la maniobra %1, que la instalación no tenía, se omiten: una fila de maniobra de la hoja toma ese número: %2</translation>
    </message>
    <message>
        <source>a cause&apos;s hidden cell &quot;%1&quot; cannot be read</source>
        <translation>la celda oculta &quot;%1&quot; de una causa no se puede leer</translation>
    </message>
    <message>
        <source>a cause&apos;s hidden cell &quot;%1&quot; names a remote panel other than the one its source &quot;%2&quot; lies on</source>
        <translation>la celda oculta &quot;%1&quot; de una causa indica una central remota distinta de aquella en la que está su origen &quot;%2&quot;</translation>
    </message>
    <message>
        <source>an effect&apos;s hidden cell &quot;%1&quot; cannot be read</source>
        <translation>la celda oculta &quot;%1&quot; de un efecto no se puede leer</translation>
    </message>
    <message>
        <source>the hidden cell %1 &quot;%2&quot; cannot be read</source>
        <translation>la celda oculta %1 &quot;%2&quot; no se puede leer</translation>
    </message>
    <message>
        <source>Sheet &quot;%1&quot;, row %2: %3</source>
        <translation>Hoja &quot;%1&quot;, fila %2: %3</translation>
    </message>
    <message>
        <source>the installation&apos;s name, &quot;%1&quot;</source>
        <translation>el nombre de la instalación, &quot;%1&quot;</translation>
    </message>
    <message>
        <source>panel %1, &quot;%2&quot;: its name, link, access code, installer, contact, number of loops and other settings</source>
        <translation>central %1, &quot;%2&quot;: su nombre, conexión, código de acceso, instalador, contacto, número de lazos y demás ajustes</translation>
    </message>
    <message>
        <source>the names and switches of the loops the workbook lists</source>
        <translation>los nombres e interruptores de los lazos que el libro enumera</translation>
    </message>
    <message>
        <source>Kept from the open installation, as a workbook does not carry them: %1.</source>
        <translation>Se ha conservado de la instalación abierta, ya que un libro no los contiene: %1.</translation>
    </message>
    <message>
        <source>it names the same element as row %1</source>
        <translation>nombra el mismo elemento que la fila %1</translation>
    </message>
    <message>
        <source>the installation cannot hold this element</source>
        <translation>la instalación no puede guardar este elemento</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; is not a number from 1 to %3</source>
        <translation>%1 &quot;%2&quot; no es un número de 1 a %3</translation>
    </message>
    <message>
        <source>the group number &quot;%1&quot; is not a number from 1 to %2</source>
        <translation>el número de grupo &quot;%1&quot; no es un número de 1 a %2</translation>
    </message>
    <message>
        <source>group %1 already holds elements of another kind</source>
        <translation>el grupo %1 ya contiene elementos de otro tipo</translation>
    </message>
    <message>
        <source>more than %1 maneuvers</source>
        <translation>más de %1 maniobras</translation>
    </message>
    <message>
        <source>the maneuver cannot be stored</source>
        <translation>la maniobra no se puede guardar</translation>
    </message>
    <message>
        <source>the logic operation &quot;%1&quot; is neither &quot;OR&quot; nor &quot;AND&quot;</source>
        <translation>la operación lógica &quot;%1&quot; no es ni &quot;OR&quot; ni &quot;AND&quot;</translation>
    </message>
    <message>
        <source>the block from column %1 is labelled &quot;%2&quot;, not &quot;%3&quot; or &quot;%4&quot;</source>
        <translation>el bloque de la columna %1 tiene la etiqueta &quot;%2&quot;, no &quot;%3&quot; ni &quot;%4&quot;</translation>
    </message>
    <message>
        <source>a cause&apos;s event &quot;%1&quot; is not one the program knows</source>
        <translation>el evento &quot;%1&quot; de una causa no es uno que el programa conozca</translation>
    </message>
    <message>
        <source>a cause&apos;s source &quot;%1&quot; cannot be read as an element</source>
        <translation>el origen &quot;%1&quot; de una causa no se puede leer como un elemento</translation>
    </message>
    <message>
        <source>a cause&apos;s counter &quot;%1&quot; is not a number from 1 to %2</source>
        <translation>el contador &quot;%1&quot; de una causa no es un número de 1 a %2</translation>
    </message>
    <message>
        <source>a cause cannot be stored</source>
        <translation>una causa no se puede guardar</translation>
    </message>
    <message>
        <source>an effect&apos;s action &quot;%1&quot; is not one the program knows</source>
        <translation>la acción &quot;%1&quot; de un efecto no es una que el programa conozca</translation>
    </message>
    <message>
        <source>an effect&apos;s target &quot;%1&quot; cannot be read as an element</source>
        <translation>el destino &quot;%1&quot; de un efecto no se puede leer como un elemento</translation>
    </message>
    <message>
        <source>a cause&apos;s source &quot;%1&quot; cannot be named from the maneuver&apos;s panel %2</source>
        <translation>el origen &quot;%1&quot; de una causa no se puede nombrar desde la central %2 de la maniobra</translation>
    </message>
    <message>
        <source>an effect&apos;s target &quot;%1&quot; is not on the maneuver&apos;s panel %2</source>
        <translation>el destino &quot;%1&quot; de un efecto no está en la central %2 de la maniobra</translation>
    </message>
    <message>
        <source>an effect&apos;s delay &quot;%1&quot; is not a number from 0 to %2</source>
        <translation>el retardo &quot;%1&quot; de un efecto no es un número de 0 a %2</translation>
    </message>
    <message>
        <source>an effect cannot be stored</source>
        <translation>un efecto no se puede guardar</translation>
    </message>
    <message>
        <source>the cause on &quot;%1&quot; was removed: the workbook holds no such element</source>
        <translation>se quitó la causa sobre &quot;%1&quot;: el libro no contiene ese elemento</translation>
    </message>
    <message>
        <source>the effect on &quot;%1&quot; was removed: the workbook holds no such element</source>
        <translation>se quitó el efecto sobre &quot;%1&quot;: el libro no contiene ese elemento</translation>
    </message>
    <message>
        <source>The hidden column map row of the sheet %1 is damaged.</source>
        <translation>La fila oculta del mapa de columnas de la hoja %1 está dañada.</translation>
    </message>
    <message>
        <source>The sheets %1 and %2 carry the same column map.</source>
        <translation>Las hojas %1 y %2 llevan el mismo mapa de columnas.</translation>
    </message>
    <message>
        <source>The workbook has no sheet %1 with its hidden column map row below the rows: the program cannot tell which column holds what.</source>
        <translation>El libro no tiene ninguna hoja %1 con su fila oculta del mapa de columnas debajo de las filas: el programa no puede saber qué contiene cada columna.</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; is neither &quot;%3&quot; nor &quot;%4&quot;</source>
        <translation>%1 &quot;%2&quot; no es ni &quot;%3&quot; ni &quot;%4&quot;</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; is not one of the entries of its list</source>
        <translation>%1 &quot;%2&quot; no es ninguna de las entradas de su lista</translation>
    </message>
    <message>
        <source>group %1 is left out: an element is in at most %2 groups</source>
        <translation>el grupo %1 se omite: un elemento está como mucho en %2 grupos</translation>
    </message>
    <message>
        <source>the maneuver&apos;s cause and effect blocks are left out with it: %1</source>
        <translation>los bloques de causa y efecto de la maniobra se omiten con ella: %1</translation>
    </message>
    <message>
        <source>the maneuver is kept with no cause and no effect: none of its blocks was kept</source>
        <translation>la maniobra se conserva sin causa ni efecto: no se conservó ninguno de sus bloques</translation>
    </message>
    <message>
        <source>a cause&apos;s &quot;NOT&quot; cell &quot;%1&quot; is neither blank nor &quot;NOT&quot;</source>
        <translation>la celda &quot;NOT&quot; &quot;%1&quot; de una causa no está en blanco ni es &quot;NOT&quot;</translation>
    </message>
    <message>
        <source>the member %1 of group %2 is left out: the workbook holds no such element</source>
        <translation>el miembro %1 del grupo %2 se omite: el libro no contiene ese elemento</translation>
    </message>
    <message>
        <source>the device&apos;s Type was changed from &quot;%1&quot; to &quot;%2&quot;: it takes a new %2 device&apos;s composite module, model and Sounder switch; the rules naming it stay</source>
        <translation>el Tipo del dispositivo se cambió de &quot;%1&quot; a &quot;%2&quot;: toma el módulo compuesto, el modelo y el interruptor Sirena de un dispositivo %2 nuevo; las reglas que lo nombran se mantienen</translation>
    </message>
    <message>
        <source>group %1, which this row names, has no row of its own that could be read: it keeps the description and switches the open installation holds</source>
        <translation>el grupo %1, que nombra esta fila, no tiene una fila propia que se pueda leer: conserva la descripción y los interruptores que tiene la instalación abierta</translation>
    </message>
    <message>
        <source>group %1, which this row names, has no row of its own that could be read: it takes no description and a new group&apos;s switches</source>
        <translation>el grupo %1, que nombra esta fila, no tiene una fila propia que se pueda leer: queda sin descripción y con los interruptores de un grupo nuevo</translation>
    </message>
    <message>
        <source>the member %1 of group %2 is left out: an element is in at most %3 groups</source>
        <translation>el miembro %1 del grupo %2 se omite: un elemento está como mucho en %3 grupos</translation>
    </message>
    <message>
        <source>maneuver %1 has an empty hidden cell %2: its switches other than Disabled take a new maneuver&apos;s values</source>
        <translation>la maniobra %1 tiene vacía la celda oculta %2: sus interruptores salvo Deshabilitado toman los valores de una maniobra nueva</translation>
    </message>
    <message>
        <source>in maneuver %1, the cause on %2 has an empty hidden cell: its switches other than NOT take a new cause&apos;s values, and it is a cause of the maneuver&apos;s own panel</source>
        <translation>en la maniobra %1, la causa sobre %2 tiene vacía su celda oculta: sus interruptores salvo NOT toman los valores de una causa nueva, y es una causa de la propia central de la maniobra</translation>
    </message>
    <message>
        <source>in maneuver %1, the cause on %2 has an empty hidden cell: its switches other than NOT take a new cause&apos;s values, and it is a cause from the panel it names</source>
        <translation>en la maniobra %1, la causa sobre %2 tiene vacía su celda oculta: sus interruptores salvo NOT toman los valores de una causa nueva, y es una causa de la central que nombra</translation>
    </message>
    <message>
        <source>in maneuver %1, the cause on %2 has an empty hidden cell: its switches other than NOT take a new cause&apos;s values</source>
        <translation>en la maniobra %1, la causa sobre %2 tiene vacía su celda oculta: sus interruptores salvo NOT toman los valores de una causa nueva</translation>
    </message>
    <message>
        <source>in maneuver %1, the effect on %2 holds &quot;%3&quot; in its fifth cell, which an effect does not use: the text was ignored</source>
        <translation>en la maniobra %1, el efecto sobre %2 tiene &quot;%3&quot; en su quinta celda, que un efecto no usa: se ignoró el texto</translation>
    </message>
    <message>
        <source>in maneuver %1, the effect on %2 has an empty hidden cell: its subtype and its sounder&apos;s tone, volume and flash take a new effect&apos;s values</source>
        <translation>en la maniobra %1, el efecto sobre %2 tiene vacía su celda oculta: su subtipo y el tono, el volumen y el flash de su sirena toman los valores de un efecto nuevo</translation>
    </message>
    <message>
        <source>a new device, which the open installation does not hold: it takes a new device&apos;s composite module, model and switches</source>
        <translation>un nuevo dispositivo, que la instalación abierta no contiene: toma el módulo compuesto, el modelo y los interruptores de un dispositivo nuevo</translation>
    </message>
    <message>
        <source>a new group, which the open installation does not hold: it takes a new group&apos;s switches and, unless its hidden Type cell or its members give one, no kind</source>
        <translation>un nuevo grupo, que la instalación abierta no contiene: toma los interruptores de un grupo nuevo y, salvo que su celda oculta Tipo o sus miembros den uno, ningún tipo</translation>
    </message>
    <message>
        <source>a new element, which the open installation does not hold: it takes a new element&apos;s switches</source>
        <translation>un nuevo elemento, que la instalación abierta no contiene: toma los interruptores de un elemento nuevo</translation>
    </message>
    <message>
        <source>zone %1 of panel %2, which this row names, has no row of its own that could be read: it keeps the description, area and switches the open installation holds</source>
        <translation>la zona %1 de la central %2, que esta fila nombra, no tiene una fila propia que se pudiera leer: conserva la descripción, el área y los interruptores que tiene la instalación abierta</translation>
    </message>
    <message>
        <source>area %1, which this row names, has no row of its own that could be read: it keeps the description and switches the open installation holds</source>
        <translation>el área %1, que esta fila nombra, no tiene una fila propia que se pudiera leer: conserva la descripción y los interruptores que tiene la instalación abierta</translation>
    </message>
    <message>
        <source>zone %1 of panel %2, which this row names, has no row of its own that could be read: it takes no description, area %3 and a new zone&apos;s switches</source>
        <translation>la zona %1 de la central %2, que esta fila nombra, no tiene una fila propia que se pudiera leer: queda sin descripción, en el área %3 y con los interruptores de una zona nueva</translation>
    </message>
    <message>
        <source>area %1, which this row names, has no row of its own that could be read: it takes no description and a new area&apos;s switches</source>
        <translation>el área %1, que esta fila nombra, no tiene una fila propia que se pudiera leer: queda sin descripción y con los interruptores de un área nueva</translation>
    </message>
    <message>
        <source>group %1 is left out: its Type %2 is no kind an element can be a member of</source>
        <translation>el grupo %1 se omite: su Tipo %2 no es un tipo del que un elemento pueda ser miembro</translation>
    </message>
    <message>
        <source>the member %1 of group %2 is left out: the group holds elements of another kind</source>
        <translation>el miembro %1 del grupo %2 se omite: el grupo contiene elementos de otro tipo</translation>
    </message>
    <message>
        <source>a rule&apos;s element &quot;%1&quot; is not one a cause or an effect can name</source>
        <translation>el elemento &quot;%1&quot; de una regla no es uno que una causa o un efecto pueda nombrar</translation>
    </message>
</context>
<context>
    <name>XlsxMgr</name>
    <message>
        <source>0-%1</source>
        <translation>0-%1</translation>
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
        <source>Flags</source>
        <translation>Indicadores</translation>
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
        <translation>Reiniciar al rearmar</translation>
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
        <source>yes</source>
        <translation>sí</translation>
    </message>
    <message>
        <source>Cause</source>
        <translation>Causa</translation>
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
    <message>
        <source>Sheet &quot;%1&quot;, row %2: the description has %3 characters, more than the %4 an installation keeps.</source>
        <translation>Hoja &quot;%1&quot;, fila %2: la descripción tiene %3 caracteres, más de los %4 que guarda una instalación.</translation>
    </message>
</context>
<context>
    <name>ProjectFile</name>
    <message>
        <source>The installation is larger than any project file can hold (%1 at most).</source>
        <translation>La instalación es mayor de lo que puede contener cualquier archivo de proyecto (%1 como máximo).</translation>
    </message>
    <message>
        <source>The file holds no &quot;%1&quot; section of an installation.</source>
        <translation>El archivo no contiene la sección &quot;%1&quot; de una instalación.</translation>
    </message>
    <message>
        <source>The file holds no rule list.</source>
        <translation>El archivo no contiene ninguna lista de reglas.</translation>
    </message>
</context>
<context>
    <name>XlsxRead</name>
    <message>
        <source>A cell holds a text longer than any workbook of an installation.</source>
        <translation>Una celda contiene un texto más largo que el de cualquier libro de una instalación.</translation>
    </message>
    <message>
        <source>A cell names a text the workbook does not hold: %1.</source>
        <translation>Una celda remite a un texto que el libro no contiene: %1.</translation>
    </message>
    <message>
        <source>A sheet has a bad cell reference: %1.</source>
        <translation>Una hoja tiene una referencia de celda errónea: %1.</translation>
    </message>
    <message>
        <source>A sheet has a bad row number: %1.</source>
        <translation>Una hoja tiene un número de fila erróneo: %1.</translation>
    </message>
    <message>
        <source>A sheet has a cell beyond the last column.</source>
        <translation>Una hoja tiene una celda más allá de la última columna.</translation>
    </message>
    <message>
        <source>It has more cells than any workbook of an installation.</source>
        <translation>Tiene más celdas que cualquier libro de una instalación.</translation>
    </message>
    <message>
        <source>It has more parts than any workbook of an installation, or its list of parts is broken.</source>
        <translation>Tiene más partes que cualquier libro de una instalación, o su lista de partes está dañada.</translation>
    </message>
    <message>
        <source>It has more texts than any workbook of an installation.</source>
        <translation>Tiene más textos que cualquier libro de una instalación.</translation>
    </message>
    <message>
        <source>It holds two parts named %1: other programs may read the other one.</source>
        <translation>Contiene dos partes llamadas %1: otros programas pueden leer la otra.</translation>
    </message>
    <message>
        <source>It is larger than any workbook of an installation (%1 at most).</source>
        <translation>Es mayor que cualquier libro de una instalación (%1 como máximo).</translation>
    </message>
    <message>
        <source>It is not a workbook the program can read.</source>
        <translation>No es un libro que el programa pueda leer.</translation>
    </message>
    <message>
        <source>It is not a workbook: it is no zip archive.</source>
        <translation>No es un libro: no es un archivo zip.</translation>
    </message>
    <message>
        <source>It lacks its part %1.</source>
        <translation>Le falta su parte %1.</translation>
    </message>
    <message>
        <source>Its list of parts is broken.</source>
        <translation>Su lista de partes está dañada.</translation>
    </message>
    <message>
        <source>Its part %1 cannot be opened.</source>
        <translation>Su parte %1 no se puede abrir.</translation>
    </message>
    <message>
        <source>Its part %1 fails its checksum.</source>
        <translation>Su parte %1 no supera su suma de comprobación.</translation>
    </message>
    <message>
        <source>Its part %1 holds a text longer than any workbook of an installation.</source>
        <translation>Su parte %1 contiene un texto más largo que el de cualquier libro de una instalación.</translation>
    </message>
    <message>
        <source>Its part %1 is damaged.</source>
        <translation>Su parte %1 está dañada.</translation>
    </message>
    <message>
        <source>Its part %1 is not well-formed: %2 (line %3).</source>
        <translation>Su parte %1 no está bien formada: %2 (línea %3).</translation>
    </message>
    <message>
        <source>Its part %1 unpacks to more than any workbook of an installation holds.</source>
        <translation>Su parte %1 se descomprime en más de lo que contiene cualquier libro de una instalación.</translation>
    </message>
    <message>
        <source>Its sheet %1 has no part.</source>
        <translation>Su hoja %1 no tiene parte.</translation>
    </message>
</context>
<context>
    <name>Entity</name>
    <message>
        <source>%1: its name has %2 characters, more than the %3 an installation keeps.</source>
        <translation>%1: su nombre tiene %2 caracteres, más de los %3 que guarda una instalación.</translation>
    </message>
    <message>
        <source>%1: its description has %2 characters, more than the %3 an installation keeps.</source>
        <translation>%1: su descripción tiene %2 caracteres, más de los %3 que guarda una instalación.</translation>
    </message>
    <message>
        <source>Device %1 of loop %2 of panel %3</source>
        <translation>Dispositivo %1 del lazo %2 de la central %3</translation>
    </message>
    <message>
        <source>Zone %1 of panel %2</source>
        <translation>Zona %1 de la central %2</translation>
    </message>
</context>
<context>
    <name>JsonNode</name>
    <message>
        <source>%1 is not an object.</source>
        <translation>%1 no es un objeto.</translation>
    </message>
</context>
<context>
    <name>ReadAnswers</name>
    <message>
        <source>An answer to the reading of the %1 cannot be kept: its record is no object.</source>
        <translation>Una respuesta a la lectura de %1 no se puede guardar: su registro no es un objeto.</translation>
    </message>
    <message>
        <source>devices</source>
        <translation>dispositivos</translation>
    </message>
    <message>
        <source>zones</source>
        <translation>zonas</translation>
    </message>
    <message>
        <source>areas</source>
        <translation>áreas</translation>
    </message>
    <message>
        <source>groups</source>
        <translation>grupos</translation>
    </message>
    <message>
        <source>virtual modules</source>
        <translation>módulos virtuales</translation>
    </message>
    <message>
        <source>maneuvers</source>
        <translation>maniobras</translation>
    </message>
    <message>
        <source>causes</source>
        <translation>causas</translation>
    </message>
    <message>
        <source>effects</source>
        <translation>efectos</translation>
    </message>
    <message>
        <source>The last answer to the reading of the %1 cannot be kept: it closes the reading and carries more than the count of answers.</source>
        <translation>La última respuesta a la lectura de %1 no se puede guardar: cierra la lectura y lleva más que el número de respuestas.</translation>
    </message>
    <message>
        <source>An answer to the reading of the %1 cannot be kept: it holds %2 records at once (%3).</source>
        <translation>Una respuesta a la lectura de %1 no se puede guardar: contiene %2 registros a la vez (%3).</translation>
    </message>
    <message>
        <source>An answer to the reading of the %1 cannot be kept: it holds no record.</source>
        <translation>Una respuesta a la lectura de %1 no se puede guardar: no contiene ningún registro.</translation>
    </message>
    <message>
        <source>An answer to the reading of the %1 cannot be kept: it gives one of the %2.</source>
        <translation>Una respuesta a la lectura de %1 no se puede guardar: da un elemento de %2.</translation>
    </message>
    <message>
        <source>An answer to the reading of the %1 cannot be kept: it holds no record of them (%2).</source>
        <translation>Una respuesta a la lectura de %1 no se puede guardar: no contiene ningún registro de ellos (%2).</translation>
    </message>
    <message>
        <source>The last answer to the reading of the %1 cannot be kept: it gives no count of the %2 answers sent.</source>
        <translation>La última respuesta a la lectura de %1 no se puede guardar: no da el número de las %2 respuestas enviadas.</translation>
    </message>
    <message>
        <source>The last answer to the reading of the %1 cannot be kept: its count of answers is no whole number.</source>
        <translation>La última respuesta a la lectura de %1 no se puede guardar: su número de respuestas no es un número entero.</translation>
    </message>
    <message>
        <source>The last answer to the reading of the %1 cannot be kept: it counts %2 answers, and %3 were sent.</source>
        <translation>La última respuesta a la lectura de %1 no se puede guardar: cuenta %2 respuestas y se enviaron %3.</translation>
    </message>
    <message>
        <source>An answer to the reading of the %1 cannot be kept: it comes after the answer that closes the reading.</source>
        <translation>Una respuesta a la lectura de %1 no se puede guardar: llega después de la respuesta que cierra la lectura.</translation>
    </message>
</context>
<context>
    <name>RuleRecords</name>
    <message>
        <source>it names two elements, a %1 and a %2</source>
        <translation>nombra dos elementos, %1 y %2</translation>
    </message>
    <message>
        <source>its device is no loop and address of whole numbers</source>
        <translation>su dispositivo no es un lazo y una dirección de números enteros</translation>
    </message>
    <message>
        <source>it names no element</source>
        <translation>no nombra ningún elemento</translation>
    </message>
    <message>
        <source>it names no event</source>
        <translation>no nombra ningún evento</translation>
    </message>
</context>
<context>
    <name>ShownFields</name>
    <message>
        <source>its %1 is given twice</source>
        <translation>su %1 aparece dos veces</translation>
    </message>
    <message>
        <source>maneuver</source>
        <translation>maniobra</translation>
    </message>
    <message>
        <source>number of events</source>
        <translation>número de eventos</translation>
    </message>
    <message>
        <source>event</source>
        <translation>evento</translation>
    </message>
    <message>
        <source>remote panel</source>
        <translation>central remota</translation>
    </message>
    <message>
        <source>flags word</source>
        <translation>palabra de indicadores</translation>
    </message>
    <message>
        <source>delay</source>
        <translation>retardo</translation>
    </message>
    <message>
        <source>command</source>
        <translation>comando</translation>
    </message>
    <message>
        <source>description</source>
        <translation>descripción</translation>
    </message>
    <message>
        <source>type</source>
        <translation>tipo</translation>
    </message>
    <message>
        <source>device</source>
        <translation>dispositivo</translation>
    </message>
    <message>
        <source>zone</source>
        <translation>zona</translation>
    </message>
    <message>
        <source>area</source>
        <translation>área</translation>
    </message>
    <message>
        <source>group</source>
        <translation>grupo</translation>
    </message>
    <message>
        <source>virtual module</source>
        <translation>módulo virtual</translation>
    </message>
    <message>
        <source>loop</source>
        <translation>lazo</translation>
    </message>
    <message>
        <source>panel</source>
        <translation>central</translation>
    </message>
    <message>
        <source>its %1 %2 is not one of those an installation knows</source>
        <translation>su %1 %2 no es uno de los que conoce una instalación</translation>
    </message>
    <message>
        <source>its %1 is no text</source>
        <translation>su %1 no es un texto</translation>
    </message>
    <message>
        <source>its %1 is no list of whole numbers</source>
        <translation>su %1 no es una lista de números enteros</translation>
    </message>
    <message>
        <source>its %1 is no whole number</source>
        <translation>su %1 no es un número entero</translation>
    </message>
    <message>
        <source>%1 %2 is outside %3 to %4</source>
        <translation>%1 %2 está fuera de %3 a %4</translation>
    </message>
    <message>
        <source>its %1 is missing</source>
        <translation>falta su %1</translation>
    </message>
    <message>
        <source>its %1 is no whole number from %2 to %3</source>
        <translation>su %1 no es un número entero de %2 a %3</translation>
    </message>
    <message>
        <source>device address</source>
        <translation>dirección de dispositivo</translation>
    </message>
    <message>
        <source>member</source>
        <translation>miembro</translation>
    </message>
    <message>
        <source>class</source>
        <translation>clase</translation>
    </message>
    <message>
        <source>composite type</source>
        <translation>tipo compuesto</translation>
    </message>
    <message>
        <source>device model</source>
        <translation>modelo de dispositivo</translation>
    </message>
    <message>
        <source>auto-save setting</source>
        <translation>ajuste de guardado automático</translation>
    </message>
</context>
<context>
    <name>EntityBuilder</name>
    <message>
        <source>The file holds no rule list.</source>
        <translation>El archivo no contiene ninguna lista de reglas.</translation>
    </message>
    <message>
        <source>The file holds no element list.</source>
        <translation>El archivo no contiene ninguna lista de elementos.</translation>
    </message>
</context>
<context>
    <name>Panel</name>
    <message>
        <source>its settings blocks are not readable</source>
        <translation>sus bloques de ajustes no se pueden leer</translation>
    </message>
    <message>
        <source>its settings blocks are not an object</source>
        <translation>sus bloques de ajustes no son un objeto</translation>
    </message>
    <message>
        <source>its settings block &quot;%1&quot; is not an object</source>
        <translation>su bloque de ajustes &quot;%1&quot; no es un objeto</translation>
    </message>
</context>
<context>
    <name>DocumentWay</name>
    <message>
        <source>The entry &quot;%1&quot; under &quot;%2&quot; of Panel %3</source>
        <translation>La entrada &quot;%1&quot; bajo &quot;%2&quot; de la Central %3</translation>
    </message>
    <message>
        <source>The entry &quot;%1&quot; of Panel %2</source>
        <translation>La entrada &quot;%1&quot; de la Central %2</translation>
    </message>
    <message>
        <source>The entry of Panel %1</source>
        <translation>La entrada de la Central %1</translation>
    </message>
    <message>
        <source>The entry &quot;%1&quot; under &quot;%2&quot;</source>
        <translation>La entrada &quot;%1&quot; bajo &quot;%2&quot;</translation>
    </message>
    <message>
        <source>The entry &quot;%1&quot;</source>
        <translation>La entrada &quot;%1&quot;</translation>
    </message>
</context>
</TS>